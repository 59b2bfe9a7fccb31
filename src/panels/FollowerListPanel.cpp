/*
 * Lists the follower ids copied from the player record and keeps the record's followersJoin flag
 * in step with a toggle. Opening by message copies the ids, shows the panel, reloads the toggle
 * from the record and then builds the rows from that copy. Changes flow the other way through
 * SetFollowersFight, which the toggle's listener calls.
 */
#include "panels/FollowerListPanel.h"

#include <memory>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/RedPointCtl.h"
#include "core/SceneBuild.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "panels/UnitInfoView.h"
#include "world/PersonFactory.h"

namespace game {

// BuildRows reads the Text on the name child and the Button below it without checking for the
// components, so this layout must keep both where they are.
void FollowerListPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Toggle>();
    engine::Object* name = row.CreateChild(std::string(kNameChild));
    name->AddComponent<engine::Text>("");
    AddButton(name, std::string(kNameButton), "", {.captionOnChild = true});
  });
}

FollowerListPanel* FollowerListPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<FollowerListPanel>();
  AddLabel(root, "textTitle", "随从");
  panel->tzTr = root->CreateChild("tzTr");
  engine::Object* toggle = root->CreateChild("allToggle");
  toggle->AddComponent<engine::Text>("随从参战");
  panel->allToggle = toggle->AddComponent<engine::Toggle>();
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void FollowerListPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  tzTr = map.Map(tzTr);
  allToggle = map.Map(allToggle);
  // Lets the clone's Awake add its own listener, which captures the clone rather than the source
  // panel.
  bound_ = false;
}

void FollowerListPanel::Awake() {
  PanelBase::Awake();
  // Guards against a second Awake, which would otherwise add the toggle listener twice.
  if (bound_) return;
  bound_ = true;
  if (!allToggle) return;
  GameCtl* ctl = gameCtlN.Get();
  // The starting value comes from the record, so it is set without notifying; there is nothing to
  // write back.
  if (ctl != nullptr && ctl->playerData) allToggle->SetIsOnWithoutNotify(ctl->playerData->followersJoin);
  allToggle->onValueChanged.Add([this](bool on) { SetFollowersFight(on); });
}

void FollowerListPanel::SetFollowersFight(bool on) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->playerData) ctl->playerData->followersJoin = on;
}

void FollowerListPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::SuiCong_Open) return;
  GameCtl* ctl = gameCtlN.Get();
  followerIds = ctl != nullptr && ctl->playerData ? ctl->playerData->followerIds : std::vector<std::string>{};
  if (RedPointCtl* dots = RedPointCtl::instance.Get()) dots->ClearSuicongRed();
  openType = type;
  Show();
  // The record may have changed while the screen was closed.
  if (allToggle && ctl != nullptr && ctl->playerData) allToggle->SetIsOnWithoutNotify(ctl->playerData->followersJoin);
  BuildRows();
}

// Drops the old rows and builds new ones from followerIds, so the ids must be copied in before
// this runs.
void FollowerListPanel::BuildRows() {
  engine::Object* content = tzTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  engine::Ref<GameCtl> ctl = gameCtlN;
  for (const std::string& id : followerIds) {
    std::shared_ptr<UnitData> person = PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    if (row == nullptr) continue;
    engine::Object* name = row->Find(kNameChild);
    if (name == nullptr) continue;
    name->GetComponent<engine::Text>()->text = id;
    engine::Object* open = name->Find(kNameButton);
    // A row whose person could not be made still shows its id, but its button gets no listener.
    if (open == nullptr || !person) continue;
    // The shared pointer keeps the person alive as long as the listener, so repeated clicks on a
    // row show the same person. The next rebuild makes a new one.
    open->GetComponent<engine::Button>()->onClick.Add([ctl, person] {
      GameSound::Click();
      GameCtl* c = ctl.Get();
      if (c != nullptr && c->dwxx2Layout) c->dwxx2Layout->FillUnitInfo(person, false);
    });
  }
}

}  // namespace game
