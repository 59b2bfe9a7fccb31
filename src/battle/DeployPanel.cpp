/*
 * Shows the team as two groups of rows, deployed and reserve, and turns taps on them into changes
 * of the member records. An opening message stores the mode and the battle's payload, shows the
 * panel and has Rebuild create or refresh the rows. Taps then move rows between the groups or heal
 * members, and the start button either posts the stored payload or just closes the team screen.
 * The rows list links members to their row objects, and needsRebuild decides whether those objects
 * are made anew.
 */
#include "battle/DeployPanel.h"

#include <algorithm>

#include "battle/BtlTaskLink.h"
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
#include "world/PersonFactory.h"

namespace game {

namespace {

// A missing row, child or component all end in null, so callers need a single test.
template <class C>
C* Child(engine::Object* row, std::string_view name) {
  engine::Object* child = row != nullptr ? row->Find(std::string(name)) : nullptr;
  return child != nullptr ? child->GetComponent<C>() : nullptr;
}

void SetToggleLabel(engine::Object* row, std::string_view text) {
  if (auto* b = Child<engine::Button>(row, DeployPanel::kRowToggle); b != nullptr && b->Label() != nullptr) {
    b->Label()->text = std::string(text);
  }
}

void SetHpSlider(engine::Object* row, UnitData& unit) {
  if (auto* s = Child<engine::Slider>(row, DeployPanel::kRowHp)) s->SetValue(unit.GetHpRatio());
}

}  // namespace

DeployPanel* DeployPanel::Build(engine::Object* parent, const std::string& name, GameCtl2* ctl) {
  engine::Object* root = engine::Object::Create(name, parent);
  // Hidden before the panel component is added, so the panel starts closed.
  root->SetActive(false);
  auto* panel = root->AddComponent<DeployPanel>();
  LinkPanel(*panel, ctl);
  panel->chuZhanTr = root->CreateChild("chuZhanTr");
  panel->teamTr = root->CreateChild("teamTr");
  panel->singleTr = root->CreateChild("singleTr");
  panel->btnOnekey = AddButton(root, "btnOnekey", "一键疗伤");
  panel->btnStart = AddButton(root, "btnStart", std::string(kStartLabel));
  panel->btnPack = AddButton(root, "btnPack", "背包");
  panel->btnProp = AddButton(root, "btnProp", "道具");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  // The handlers hold a reference that is checked on each tap, not a raw this, so a tap after the
  // panel is gone does nothing.
  engine::Ref<DeployPanel> self = panel;
  panel->btnOnekey->onClick.Add([self] {
    if (DeployPanel* p = self.Get()) p->OnOneKeyHeal();
  });
  panel->btnStart->onClick.Add([self] {
    if (DeployPanel* p = self.Get()) p->OnStartClick();
  });
  return panel;
}

// The child names here are the ones the row helpers search for; a name changed on one side only
// makes those helpers silently do nothing. The slider only displays HP, so it takes no input.
void DeployPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::Button>();
    row.CreateChild(std::string(kRowImage))->AddComponent<engine::Image>();
    AddLabel(&row, std::string(kRowName));
    row.CreateChild(std::string(kRowHp))->AddComponent<engine::Slider>()->interactable = false;
    AddButton(&row, std::string(kRowToggle), std::string(kReserveLabel));
    AddButton(&row, std::string(kRowHeal), "疗伤");
  });
}

// Points a clone's references at its own objects. A new reference field needs its line here, or
// the clone would keep using the original's object.
void DeployPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  chuZhanTr = map.Map(chuZhanTr);
  teamTr = map.Map(teamTr);
  singleTr = map.Map(singleTr);
  btnOnekey = map.Map(btnOnekey);
  btnStart = map.Map(btnStart);
  btnPack = map.Map(btnPack);
  btnProp = map.Map(btnProp);
}

std::shared_ptr<Team> DeployPanel::GetTeam() const {
  const GameCtl2* ctl = gameCtl.Get();
  return ctl != nullptr ? ctl->GetTeam() : nullptr;
}

void DeployPanel::TitledTip(const std::string& text) const {
  const GameCtl2* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(std::nullopt, text, true);
}

// The label text doubles as the mode flag, so any other text, or a missing label, counts as a
// battle opening. OnStartClick and OnDisable both depend on it.
bool DeployPanel::IsTeamMode() const {
  const engine::Text* label = btnStart ? btnStart->Label() : nullptr;
  return label != nullptr && label->text == kTeamLabel;
}

// Matches by record pointer, not by name or id. Null also comes back when the member is listed but
// its row object is gone.
engine::Object* DeployPanel::RowOf(const std::shared_ptr<UnitData>& unit) const {
  for (const auto& [u, row] : rows)
    if (u == unit) return row.Get();
  return nullptr;
}

// ---- Opening -----------------------------------------------------------------------------

void DeployPanel::OnPanelMessage(MsgCenter::Type type, const std::any& message) {
  using Type = MsgCenter::Type;
  switch (type) {
    case Type::Action_PreBattle:
    case Type::Action_PreTempBattle:
    case Type::Action_PreSingleBattle:
      mode = type;
      // Kept untouched until OnStartClick posts it with Action_StartBattle.
      payload = message;
      if (singleTr) singleTr->SetActive(false);
      // Resets the mode flag that an earlier team screen may have left behind. Unlike Team_Open, a
      // battle opening is also accepted while the panel is already shown.
      if (btnStart && btnStart->Label() != nullptr) btnStart->Label()->text = std::string(kStartLabel);
      Show();
      Rebuild();
      if (btnOnekey) btnOnekey->GetObject()->SetActive(true);
      return;
    case Type::Team_Open:
      // Ignored while shown, so a deployment in progress for a battle keeps its mode and label.
      if (IsShown()) return;
      mode = Type::Team_Open;
      if (singleTr) singleTr->SetActive(false);
      Show();
      Rebuild();
      if (btnStart && btnStart->Label() != nullptr) btnStart->Label()->text = std::string(kTeamLabel);
      if (btnOnekey) btnOnekey->GetObject()->SetActive(true);
      return;
    case Type::Team_Refresh:
      // Only marks the rows as out of date; an open panel keeps its present rows until Rebuild
      // runs again.
      needsRebuild = true;
      return;
    default:
      return;
  }
}

void DeployPanel::OnDisable() {
  // Hidden for a battle: the battle takes over, the chapter stays paused.
  if (IsTeamMode()) PanelBase::OnDisable();
}

// ---- Rows --------------------------------------------------------------------------------

void DeployPanel::Rebuild() {
  // This short path refreshes picture, name and HP but neither the group a row is in nor its
  // toggle label. Code elsewhere that changes the members or their chuZhan has to send
  // Team_Refresh first.
  if (!needsRebuild) {
    for (const auto& [unit, row] : rows) FillUnitRow(unit, row.Get());
    return;
  }
  Utils::DestroyChildren(chuZhanTr.Get());
  Utils::DestroyChildren(teamTr.Get());
  // Cleared together with the objects, so no pair is left pointing at a destroyed row.
  rows.clear();
  needsRebuild = false;
  auto team = GetTeam();
  if (!team || !chuZhanTr || !teamTr) return;
  // Comes before chuZhan is read below, so the rows show whatever this call settles.
  team->KeepFirstDeployed();
  const std::vector<std::shared_ptr<UnitData>> members = team->GetCurrentUnitList();
  engine::Ref<DeployPanel> self = this;
  for (const auto& unit : members) {
    if (!unit) continue;
    const bool deployed = unit->chuZhan;
    engine::Object* row =
        PanelRows::Make(kRowTemplate, deployed ? chuZhanTr.Get() : teamTr.Get(), &DeployPanel::RegisterTemplates);
    if (row == nullptr) continue;
    SetToggleLabel(row, deployed ? kDeployedLabel : kReserveLabel);
    FillUnitRow(unit, row);
    engine::Ref<engine::Object> rowRef = row;
    if (auto* toggle = Child<engine::Button>(row, kRowToggle)) {
      // The handler shares ownership of the record but only refers to the panel and the row, and
      // checks both before use.
      toggle->onClick.Add([self, unit, rowRef] {
        DeployPanel* p = self.Get();
        if (p == nullptr || !rowRef) return;
        p->ToggleDeploy(unit, rowRef.Get());
        RunState::GetInstanceRun().unitListDirty = true;
      });
    }
    if (auto* button = row->GetComponent<engine::Button>()) {
      button->onClick.Add([unit] {
        GameSound::Click();
        MsgCenter::GetInstance().Post(MsgCenter::Type::OtherUnitInfo_Open, unit);
      });
    }
    BindHealButton(unit, row);
  }
}

// Runs for new rows and again for kept ones, so it only sets values; a click handler added here
// would pile up with each refresh.
void DeployPanel::FillUnitRow(const std::shared_ptr<UnitData>& unit, engine::Object* row) {
  if (!unit || row == nullptr) return;
  row->SetLocalScale(1.0f);
  if (auto* img = Child<engine::Image>(row, kRowImage)) {
    const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    // An avatar that cannot be loaded clears the picture name, so a reused row does not keep an
    // old one.
    img->sprite = sprite != nullptr ? sprite->name : std::string();
  }
  if (auto* name = Child<engine::Text>(row, kRowName)) name->text = GameGlobals::ShownName(*unit);
  SetHpSlider(row, *unit);
}

void DeployPanel::ToggleDeploy(const std::shared_ptr<UnitData>& unit, engine::Object* row) {
  GameSound::Click();
  if (!unit || row == nullptr || !chuZhanTr || !teamTr) return;
  // The row's parent says which group it is in. Parent, label and chuZhan have to change together:
  // OnStartClick counts the children, while the next rebuild sorts by chuZhan.
  if (row->Parent() == teamTr.Get()) {
    // Tested before the move: with 2 deployed a third gets in, with 3 the tap ends in the tip and
    // nothing moves.
    if (static_cast<int>(chuZhanTr->ChildCount()) >= kDeployedMax) {
      const GameCtl2* ctl = gameCtl.Get();
      if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kFullTip));
      return;
    }
    row->SetParent(chuZhanTr.Get());
    // The label names what the next tap will do, not the present state: a deployed row offers to
    // withdraw.
    SetToggleLabel(row, kDeployedLabel);
    unit->chuZhan = true;
  } else {
    // The last deployed member may be withdrawn too; the empty case is caught when the battle is
    // started.
    row->SetParent(teamTr.Get());
    SetToggleLabel(row, kReserveLabel);
    unit->chuZhan = false;
  }
}

// Also enters the row in the list that RowOf searches, so each new row must pass through here.
// Call it once per row, since every call adds another heal handler.
void DeployPanel::BindHealButton(const std::shared_ptr<UnitData>& unit, engine::Object* row) {
  if (RowOf(unit) == nullptr) rows.emplace_back(unit, row);
  engine::Ref<DeployPanel> self = this;
  if (auto* heal = Child<engine::Button>(row, kRowHeal)) {
    heal->onClick.Add([self, unit] {
      if (DeployPanel* p = self.Get()) p->OnUnitHeal(unit);
    });
  }
}

// ---- Start -------------------------------------------------------------------------------

void DeployPanel::OnStartClick() {
  GameSound::Click();
  // The team screen leaves before the head counts, so its deployment is not checked on closing.
  if (IsTeamMode()) {
    RunState::GetInstanceRun().FlushPendingPrefs();
    Hide();
    return;
  }
  // Counts the row objects, not the members' flags. A single battle with 2 deployed gets its own
  // tip, and 0 is refused in any battle mode.
  const int deployed = chuZhanTr ? static_cast<int>(chuZhanTr->ChildCount()) : 0;
  if (mode == MsgCenter::Type::Action_PreSingleBattle && deployed > 1) return TitledTip(std::string(kSingleTip));
  if (deployed == 0) return TitledTip(std::string(kNoneTip));
  MsgCenter::GetInstance().Post(MsgCenter::Type::Action_StartBattle, payload);
  Hide();
}

// ---- Food healing ------------------------------------------------------------------------

bool DeployPanel::HealAllowed() const {
  const GameCtl2* ctl = gameCtl.Get();
  TipLayout* tips = ctl != nullptr ? ctl->tipLayout.Get() : nullptr;
  // The hook may be unset, so it is tested before it is called. Without a tip layout the refusal
  // still holds, only silently.
  if (const auto& trial = BtlTaskLink::Get().trialRunning; trial && trial()) {
    if (tips != nullptr) tips->ShowTip(std::string(kTrialTip));
    return false;
  }
  if (!GameGlobals::healAllowed) {
    if (tips != nullptr) tips->ShowTip(std::string(kHealOffTip));
    return false;
  }
  return true;
}

void DeployPanel::OnUnitHeal(const std::shared_ptr<UnitData>& unit) {
  auto team = GetTeam();
  if (!unit || !team || !HealAllowed()) return;
  int spent = 0;
  // HealMemberWithFood reports the food used through spent, which is shown only in the Healed
  // case. Nothing returns without a tip.
  switch (team->HealMemberWithFood(*unit, kHpPerFood, spent)) {
    case Team::FoodHeal::Nothing:
      return;
    case Team::FoodHeal::NoFood:
      return TitledTip(std::string(kNoFoodTip));
    case Team::FoodHeal::Healed:
      // Records the member as changed even if it has no row at present; only the slider update
      // needs one.
      RunState::GetInstanceRun().changedUnits.insert(unit);
      TitledTip(std::string(kHealHead) + std::to_string(spent) + std::string(kHealTail));
      if (engine::Object* row = RowOf(unit)) SetHpSlider(row, *unit);
      return;
  }
}

void DeployPanel::OnOneKeyHeal() {
  GameSound::Click();
  auto team = GetTeam();
  if (!team || !HealAllowed()) return;
  std::vector<std::shared_ptr<UnitData>> healed;
  const int total = team->HealAllWithFood(kHpPerFood, &healed);
  // A negative total stands for too little food, so it is tested before the number goes into a
  // text; 0 is not a refusal.
  if (total < 0) return TitledTip(std::string(kNoFoodTip));
  // Only the members reported as healed are marked and redrawn, so the other rows stay as they
  // are.
  for (const auto& unit : healed) {
    RunState::GetInstanceRun().changedUnits.insert(unit);
    if (engine::Object* row = RowOf(unit)) SetHpSlider(row, *unit);
  }
  TitledTip(std::string(kHealHead) + std::to_string(total) + std::string(kHealTail));
}

}  // namespace game
