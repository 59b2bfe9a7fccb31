/*
 * Shows two layers of buttons, teams and then the members of one team, and hands a chosen member
 * on as a message. The team rows are made once, during Build, while the member rows are thrown
 * away and rebuilt for each team tapped. Whether layoutUnitTr is active is the only record of
 * which layer the user is on, and OnTap reads it to decide what to close. The close button goes
 * through the same tap path.
 */
#include "panels/UnitListPanel.h"

#include <memory>

#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "world/PersonFactory.h"
#include "world/TeamFactory.h"

namespace game {

namespace {

// Shared by both layers. It returns null when no row could be made, and callers then skip that
// entry and go on with the rest.
engine::Button* MakeRow(engine::Object* container, const std::string& text) {
  engine::Object* row = PanelRows::Make(UnitListPanel::kRowTemplate, container, &UnitListPanel::RegisterTemplates);
  if (row == nullptr) return nullptr;
  if (engine::Object* label = row->Find(UnitListPanel::kRowText)) label->GetComponent<engine::Text>()->text = text;
  return row->GetComponent<engine::Button>();
}

}  // namespace

UnitListPanel* UnitListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UnitListPanel>();
  panel->contentTr = root->CreateChild("Scroll")->CreateChild("Viewport")->CreateChild("contentTr");
  engine::Object* members = root->CreateChild("layoutUnitTr");
  panel->layoutUnitTr = members;
  panel->unitContentTr = members->CreateChild("Scroll")->CreateChild("Viewport")->CreateChild("unitContentTr");
  // The member layer starts hidden, so a tap before any team is chosen closes the whole screen.
  members->SetActive(false);
  // The close button steps back like a tap does.
  engine::Ref<UnitListPanel> self = panel;
  AddButton(root, "btnClose", "返回")->onClick.Add([self] {
    if (UnitListPanel* p = self.Get()) p->TapPanel();
  });
  panel->PassTapsToOnTap();
  // Must follow the assignment of contentTr; without a container BuildTeamRows returns and the
  // list stays empty.
  panel->BuildTeamRows();
  return panel;
}

void UnitListPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    AddLabel(&root, std::string(kRowText), engine::TextAnchor::MiddleCenter);
  });
}

void UnitListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // The containers are remapped because rows are added to them and cleared from them at run time;
  // a clone must work on its own tree.
  contentTr = map.Map(contentTr);
  layoutUnitTr = map.Map(layoutUnitTr);
  unitContentTr = map.Map(unitContentTr);
}

void UnitListPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type == MsgCenter::Type::MenPaiKeyOpen) Show();
}

void UnitListPanel::OnTap(const engine::Gesture& /*gesture*/) {
  GameSound::Click();
  engine::Object* members = layoutUnitTr.Get();
  // The return keeps one tap to one step: the first closes the members and leaves the teams
  // showing, the next hides the screen.
  if (members != nullptr && members->ActiveSelf()) {
    members->SetActive(false);
    return;
  }
  Hide();
}

void UnitListPanel::BuildTeamRows() {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  engine::Ref<UnitListPanel> self = this;
  for (std::string_view team : TeamFactory::kRosterKeys) {
    engine::Button* button = MakeRow(content, std::string(team));
    if (button == nullptr) continue;
    // The handler keeps its own string copy of the key, and reaches the panel through a reference
    // it checks at the tap.
    button->onClick.Add([self, name = std::string(team)] {
      GameSound::Click();
      if (UnitListPanel* p = self.Get()) p->ShowTeamMembers(name);
    });
  }
}

void UnitListPanel::ShowTeamMembers(const std::string& team) {
  engine::Object* members = layoutUnitTr.Get();
  engine::Object* content = unitContentTr.Get();
  if (members == nullptr || content == nullptr) return;
  members->SetActive(true);
  // Clears the rows of the team shown before; otherwise the members of both would stand in one
  // list.
  Utils::DestroyChildren(content);
  const std::vector<std::string>* ids = TeamFactory::GetTeamFactory().GetSectRoster(team);
  // A team without a roster leaves the layer open and empty, as the old rows are already gone.
  if (ids == nullptr) return;
  engine::Ref<UnitListPanel> self = this;
  for (const std::string& id : *ids) {
    engine::Button* button = MakeRow(content, PersonFactory::ShownName(id));
    if (button == nullptr) continue;
    // The id is captured by value because the loop variable refers into the factory's list.
    button->onClick.Add([self, id] {
      GameSound::Click();
      if (UnitListPanel* p = self.Get()) p->OpenMember(id);
    });
  }
}

// When no person can be made for the id, nothing is posted and the list stays as it is. The
// payload is a shared pointer to UnitData, and since std::any matches types exactly, a receiver
// has to ask for that same type.
void UnitListPanel::OpenMember(const std::string& id) {
  std::shared_ptr<UnitData> person = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
  if (!person) return;
  MsgCenter::GetInstance().Post(MsgCenter::Type::OtherUnitInfo_Open, person);
}

}  // namespace game
