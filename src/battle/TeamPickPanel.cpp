/*
 * Shows the team with HP bars and lets the player trade food for healing, one member at a time or
 * together. Build makes the panel hidden, and a Recovery_Open message shows it and rebuilds the
 * rows from the current team. The healing itself is done by Team; the panel passes the rate, marks
 * healed units as changed and updates their bars. The rows list links units to row objects and
 * must be refilled whenever the rows are rebuilt.
 */
#include "battle/TeamPickPanel.h"

#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/ResCache.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace game {

namespace {

// Gives null when the row, the child or the component is missing, so callers test one pointer and
// skip that part of the row.
template <class C>
C* Child(engine::Object* row, std::string_view name) {
  engine::Object* child = row != nullptr ? row->Find(std::string(name)) : nullptr;
  return child != nullptr ? child->GetComponent<C>() : nullptr;
}

void SetHpSlider(engine::Object* row, UnitData& unit) {
  if (auto* s = Child<engine::Slider>(row, TeamPickPanel::kRowHp)) s->SetValue(unit.GetHpRatio());
}

}  // namespace

// Only builds the objects and wires the buttons. The rows wait for Rebuild, since the team can
// change between openings.
TeamPickPanel* TeamPickPanel::Build(engine::Object* parent, const std::string& name, GameCtl2* ctl) {
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<TeamPickPanel>();
  LinkPanel(*panel, ctl);
  panel->teamTr = root->CreateChild("teamTr");
  panel->btnOnekey = AddButton(root, "btnOnekey", "一键疗伤");
  engine::Button* close = AddButton(root, "btnClose", "关闭");
  // The handlers hold a Ref instead of a plain pointer, so a click that comes after the panel is
  // gone finds null and does nothing.
  engine::Ref<TeamPickPanel> self = panel;
  panel->btnOnekey->onClick.Add([self] {
    if (TeamPickPanel* p = self.Get()) p->OnOneKeyHeal();
  });
  // Its own close: hidden, without the base's close hook.
  close->onClick.Add([self] {
    if (TeamPickPanel* p = self.Get()) p->Hide();
  });
  return panel;
}

void TeamPickPanel::RegisterTemplates() {
  // The child names here must be the ones FillUnitRow and BindHealButton look up. The slider takes
  // no input because it only displays HP.
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Image>();
    row.CreateChild(std::string(kRowImage))->AddComponent<engine::Image>();
    AddLabel(&row, std::string(kRowName));
    row.CreateChild(std::string(kRowHp))->AddComponent<engine::Slider>()->interactable = false;
    AddButton(&row, std::string(kRowHeal), "疗伤");
  });
}

// A cloned panel must point to its own children; without the mapping it would fill and clear the
// row container of the panel it was copied from.
void TeamPickPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  teamTr = map.Map(teamTr);
  btnOnekey = map.Map(btnOnekey);
}

std::shared_ptr<Team> TeamPickPanel::GetTeam() const {
  const GameCtl2* ctl = gameCtl.Get();
  return ctl != nullptr ? ctl->GetTeam() : nullptr;
}

void TeamPickPanel::TitledTip(const std::string& text) const {
  const GameCtl2* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, text, true);
}

// Matches by shared pointer, so it finds the very same record, not one with equal values. Gives
// null for a unit without a row, and callers then skip the bar update.
engine::Object* TeamPickPanel::RowOf(const std::shared_ptr<UnitData>& unit) const {
  for (const auto& [u, row] : rows)
    if (u == unit) return row.Get();
  return nullptr;
}

void TeamPickPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Recovery_Open) return;
  Show();
  Rebuild();
}

void TeamPickPanel::Hide() {
  GameSound::Click();
  PanelBase::Hide();
}

// Old rows and their links go first, before the team check, so the panel ends up empty when there
// is no team. Null members and rows that can't be made are skipped without stopping the rest.
void TeamPickPanel::Rebuild() {
  Utils::DestroyChildren(teamTr.Get());
  rows.clear();
  auto team = GetTeam();
  if (!team || !teamTr) return;
  const std::vector<std::shared_ptr<UnitData>> members = team->GetCurrentUnitList();
  for (const auto& unit : members) {
    if (!unit) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, teamTr.Get(), &TeamPickPanel::RegisterTemplates);
    if (row == nullptr) continue;
    FillUnitRow(unit, row);
    BindHealButton(unit, row);
  }
}

void TeamPickPanel::FillUnitRow(const std::shared_ptr<UnitData>& unit, engine::Object* row) {
  if (!unit || row == nullptr) return;
  row->SetLocalScale(1.0f);
  if (auto* img = Child<engine::Image>(row, kRowImage)) {
    const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    // A missing sprite clears the name, so the row doesn't keep a picture from before.
    img->sprite = sprite != nullptr ? sprite->name : std::string();
  }
  if (auto* name = Child<engine::Text>(row, kRowName)) name->text = GameGlobals::ShownName(*unit);
  SetHpSlider(row, *unit);
}

void TeamPickPanel::BindHealButton(const std::shared_ptr<UnitData>& unit, engine::Object* row) {
  // Links the unit before its button can be used, because OnUnitHeal finds the bar through this
  // list. A unit already linked to a row isn't added again.
  if (RowOf(unit) == nullptr) rows.emplace_back(unit, row);
  engine::Ref<TeamPickPanel> self = this;
  if (auto* heal = Child<engine::Button>(row, kRowHeal)) {
    // Capturing the shared pointer keeps the unit's record alive as long as the handler exists,
    // even if the unit leaves the team while the panel is open.
    heal->onClick.Add([self, unit] {
      if (TeamPickPanel* p = self.Get()) p->OnUnitHeal(unit);
    });
  }
}

void TeamPickPanel::OnUnitHeal(const std::shared_ptr<UnitData>& unit) {
  auto team = GetTeam();
  if (!unit || !team) return;
  int spent = 0;
  // The team decides the outcome and writes the food used into spent. Nothing ends without a tip,
  // while NoFood tells the player why no healing took place.
  switch (team->HealMemberWithFood(*unit, kHpPerFood, spent)) {
    case Team::FoodHeal::Nothing:
      return;
    case Team::FoodHeal::NoFood:
      return TitledTip(std::string(kNoFoodTip));
    case Team::FoodHeal::Healed:
      // Saved as the deployment panel's healing is: the food is spent either way.
      RunState::GetInstanceRun().changedUnits.insert(unit);
      TitledTip(std::string(kHealHead) + std::to_string(spent) + std::string(kHealTail));
      // Only this unit's bar is refreshed; a full Rebuild would destroy the row whose button is
      // still handling the click.
      if (engine::Object* row = RowOf(unit)) SetHpSlider(row, *unit);
      return;
  }
}

// Heals through the team in one call, then handles the units it reports as the single heal does:
// marked as changed, bar updated. One tip gives the food spent for all of them.
void TeamPickPanel::OnOneKeyHeal() {
  GameSound::Click();
  auto team = GetTeam();
  if (!team) return;
  std::vector<std::shared_ptr<UnitData>> healed;
  const int total = team->HealAllWithFood(kHpPerFood, &healed);
  // A negative total is the signal for no food. Zero is not treated as a failure and shows the
  // normal tip with 0.
  if (total < 0) return TitledTip(std::string(kNoFoodTip));
  for (const auto& unit : healed) {
    RunState::GetInstanceRun().changedUnits.insert(unit);
    if (engine::Object* row = RowOf(unit)) SetHpSlider(row, *unit);
  }
  TitledTip(std::string(kHealHead) + std::to_string(total) + std::string(kHealTail));
}

}  // namespace game
