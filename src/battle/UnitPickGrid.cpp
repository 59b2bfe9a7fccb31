/*
 * Lists the team members who lack a book's skill and teaches it to the one tapped. A
 * SkillLearn_Open message carrying the book shows the panel and has ShowLearners rebuild the rows
 * under unitTr. Each row's button holds its unit and the book and calls OnLearnerClick, which also
 * takes a book from the team's bag and hides the panel.
 */
#include "battle/UnitPickGrid.h"

#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/ResCache.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/SkillBookItem.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "skills/SkillFactory.h"

namespace game {

UnitPickGrid* UnitPickGrid::Build(engine::Object* parent, const std::string& name, GameCtl2* ctl) {
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UnitPickGrid>();
  LinkPanel(*panel, ctl);
  panel->unitTr = root->CreateChild("unitTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// The picture and name children carry the names ShowLearners later looks up, so both sides must
// use the same constants.
void UnitPickGrid::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::Button>();
    row.CreateChild(std::string(kRowImage))->AddComponent<engine::Image>();
    AddLabel(&row, std::string(kRowName));
  });
}

void UnitPickGrid::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  unitTr = map.Map(unitTr);
}

void UnitPickGrid::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type != MsgCenter::Type::SkillLearn_Open) return;
  const auto* book = PayloadAs<std::shared_ptr<SkillBookItem>>(payload);
  if (book == nullptr || !*book) return;
  Show();
  ShowLearners(*book);
}

void UnitPickGrid::ShowLearners(const std::shared_ptr<SkillBookItem>& book) {
  // The old rows go first, so a second opening does not list a member twice, and a missing team or
  // book leaves the grid empty.
  Utils::DestroyChildren(unitTr.Get());
  const GameCtl2* ctl = gameCtl.Get();
  auto team = ctl != nullptr ? ctl->GetTeam() : nullptr;
  if (!team || !book || !unitTr) return;
  // The callbacks reach the panel through this reference and test it on each tap, so a tap after
  // the panel is gone does nothing.
  engine::Ref<UnitPickGrid> self = this;
  for (const auto& unit : team->members) {
    // book->id doubles as the skill's name: the same text is tested here, given to SkillFactory
    // and shown in the tip.
    if (!unit || unit->HasSkill(book->id)) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, unitTr.Get(), &UnitPickGrid::RegisterTemplates);
    if (row == nullptr) continue;
    row->SetLocalScale(1.0f);
    if (engine::Object* img = row->Find(std::string(kRowImage))) {
      const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
      img->GetComponent<engine::Image>()->sprite = sprite != nullptr ? sprite->name : std::string();
    }
    if (engine::Object* name = row->Find(std::string(kRowName)))
      name->GetComponent<engine::Text>()->text = GameGlobals::ShownName(*unit);
    if (auto* button = row->GetComponent<engine::Button>()) {
      button->onClick.Add([self, unit, book] {
        if (UnitPickGrid* p = self.Get()) p->OnLearnerClick(unit, book);
      });
    }
  }
}

void UnitPickGrid::OnLearnerClick(const std::shared_ptr<UnitData>& unit, const std::shared_ptr<SkillBookItem>& book) {
  GameSound::Click();
  const GameCtl2* ctl = gameCtl.Get();
  auto team = ctl != nullptr ? ctl->GetTeam() : nullptr;
  // The team is read anew at the tap, not captured with the row; without one nothing is learnt and
  // no book is taken.
  if (!unit || !book || !team) return;
  if (auto skill = SkillFactory::CreateSkillByText(book->id, 1)) unit->LearnSkill(skill);
  if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kLearnedHead) + book->id);
  team->GetBag().TakeSkillBook(book->id, 1);
  // The pack that handed the book on shows what is left of it.
  ctl->RefreshPackBookRow();
  RunState::GetInstanceRun().changedUnits.insert(unit);
  Hide();
}

}  // namespace game
