/*
 * Lets the player spend the team's points to raise four stats of a team member, and can also show
 * a single unit given by message. Messages lead to FillStats, either directly or through the strip
 * of members, where SelectRow passes on the chosen one. FillStats sets selectedUnit, the state
 * that pricing, raising and the skill buttons all work on. The stats are numbered 0 to 3 for HP,
 * attack, defence and speed, and this order must agree in the button arrays, StepButton, StepPrice
 * and RaiseStat. Raised units are noted in RunState, which is flushed on a tap or on closing.
 */
#include "panels/UnitStatsPanel.h"

#include <map>

#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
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
#include "engine/Text.h"
#include "panels/SkillLayout.h"
#include "story/TowerTrialScript.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

void SetLabelText(const engine::Ref<engine::Text>& text, std::string_view label, const std::string& value) {
  if (text) text->text = std::string(label) + value;
}

// The divisor of attack, defence and speed.
int StatDivisor(int v) {
  // A smaller divisor makes a step dearer, so the price jumps at each border: a value of 200 costs
  // 200 / 2 + 1 = 101, while 201 costs 201 / 1 + 1 = 202.
  if (v > 200) return 1;
  if (v >= 51) return 2;
  return 3;
}

// HP uses wider bands than the other stats. The last return covers 501 to 1000, so 500 costs 500 /
// 35 + 1 = 15 and 501 costs 501 / 20 + 1 = 26. The tests run from the top down and depend on that
// order.
int HpDivisor(int v) {
  if (v > 7000) return 1;
  if (v > 5000) return 2;
  if (v > 3000) return 5;
  if (v > 1000) return 10;
  if (v < 501) return 35;
  return 20;
}

}  // namespace

void UnitStatsPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Button>();
    row.CreateChild(std::string(kRowImage))->AddComponent<engine::Image>();
    // A member's row reads by the member's name (no portraits exist to tell them apart).
    AddLabel(&row, std::string(kRowName));
  });
}

UnitStatsPanel* UnitStatsPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* p = root->AddComponent<UnitStatsPanel>();
  p->sclv = root->CreateChild("sclv");
  p->unitTr = p->sclv->CreateChild("unitTr");
  p->img = root->CreateChild("img")->AddComponent<engine::Image>();
  p->textName = AddLabel(root, "textName");
  p->textSex = AddLabel(root, "textSex");
  p->textMenPai = AddLabel(root, "textMenPai");
  p->textWX = AddLabel(root, "textWX");
  engine::Object* stats = root->CreateChild("stats");
  p->textHP = AddLabel(stats, "textHP");
  // The step buttons start without a caption; GetStepCost writes the current price on them through
  // Label().
  p->btnHP = AddButton(stats, "btnHP", "", {.captionOnChild = true});
  p->btnHPMore = AddButton(stats, "btnHPMore", "多次");
  p->textATK = AddLabel(stats, "textATK");
  p->btnATK = AddButton(stats, "btnATK", "", {.captionOnChild = true});
  p->btnATKMore = AddButton(stats, "btnATKMore", "多次");
  p->textDEF = AddLabel(stats, "textDEF");
  p->btnDEF = AddButton(stats, "btnDEF", "", {.captionOnChild = true});
  p->btnDEFMore = AddButton(stats, "btnDEFMore", "多次");
  p->btnDEFTip = AddButton(stats, "btnDEFTip", "?");
  p->textSPD = AddLabel(stats, "textSPD");
  p->btnSPD = AddButton(stats, "btnSPD", "", {.captionOnChild = true});
  p->btnSPDMore = AddButton(stats, "btnSPDMore", "多次");
  p->btnSPDTip = AddButton(stats, "btnSPDTip", "?");
  p->textSXD = AddLabel(root, "textSXD");
  p->textWXD = AddLabel(root, "textWXD");
  p->btnZS = AddButton(root, "btnZS", "招式");
  p->btnSF = AddButton(root, "btnSF", "心法");
  p->btnClose = AddButton(root, "btnClose", "关闭");
  return p;
}

void UnitStatsPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto* t : {&textName, &textHP, &textATK, &textDEF, &textSPD, &textWX, &textSex, &textMenPai, &textSXD, &textWXD})
    *t = map.Map(*t);
  img = map.Map(img);
  for (auto* b : {&btnHP, &btnATK, &btnDEF, &btnSPD, &btnHPMore, &btnATKMore, &btnDEFMore, &btnSPDMore, &btnDEFTip,
                  &btnSPDTip, &btnZS, &btnSF})
    *b = map.Map(*b);
  unitTr = map.Map(unitTr);
  sclv = map.Map(sclv);
  // The selected row lives in the strip of this tree, so it is remapped with the rest; SelectRow
  // compares against it and recolours it.
  selectedRow = map.Map(selectedRow);
  bound_ = false;
}

void UnitStatsPanel::Awake() {
  PanelBase::Awake();
  // Guards against wiring the handlers twice, which would make one tap buy two steps.
  if (bound_) return;
  bound_ = true;
  // The position in both arrays is the stat number captured by the handlers, so reordering the
  // entries would make a button raise another stat.
  const std::array<engine::Button*, kStatCount> steps = {btnHP.Get(), btnATK.Get(), btnDEF.Get(), btnSPD.Get()};
  const std::array<engine::Button*, kStatCount> more = {btnHPMore.Get(), btnATKMore.Get(), btnDEFMore.Get(),
                                                        btnSPDMore.Get()};
  for (int stat = 0; stat < kStatCount; ++stat) {
    if (engine::Button* b = steps[static_cast<size_t>(stat)]) {
      b->onClick.Add([this, stat] {
        GameSound::Click();
        RaiseStat(stat, true);
      });
    }
    if (engine::Button* b = more[static_cast<size_t>(stat)]) {
      b->onClick.Add([this, stat] {
        GameSound::Click();
        AskBulkRaise(stat);
      });
    }
  }
  if (btnZS) btnZS->onClick.Add([this] { PostSkillOpen(true); });
  if (btnSF) btnSF->onClick.Add([this] { PostSkillOpen(false); });
  if (btnDEFTip) {
    btnDEFTip->onClick.Add([this] {
      GameSound::Click();
      Tip(std::string(kDefHelpTip));
    });
  }
  if (btnSPDTip) {
    btnSPDTip->onClick.Add([this] {
      GameSound::Click();
      Tip(std::string(kSpdHelpTip));
    });
  }
  // If a unit was chosen before Awake ran, the prices are written on the buttons now.
  if (selectedUnit) {
    for (int stat = 0; stat < kStatCount; ++stat) GetStepCost(stat);
  }
}

std::shared_ptr<Team> UnitStatsPanel::RunTeam() const { return gameCtl ? gameCtl->GetTeam() : nullptr; }

void UnitStatsPanel::Tip(const std::string& text) const {
  if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTitledTip(std::nullopt, text, true);
}

// ---- Messages ---------------------------------------------------------------------------

void UnitStatsPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  switch (type) {
    case MsgCenter::Type::UnitInfo_Open:
      // Both refusals come before openType and Show, so a blocked request leaves the panel
      // untouched and answers with a tip only.
      if (!TowerTrialScript::bagAllowed) {
        Tip(std::string(GameCtl2::kTrialRunningTip));
        return;
      }
      if (GameGlobals::plotLock) {
        Tip(std::string(GameCtl2::kSceneBusyTip));
        return;
      }
      openType = type;
      Show();
      if (sclv) sclv->SetActive(true);
      // Building the strip also selects the first member, which fills the stats and prices; this
      // message therefore needs no unit in its payload.
      BuildUnitStrip();
      ShowStepButtons(true);
      return;
    case MsgCenter::Type::UnitInfo_Open_Look: {
      const auto* unit = PayloadAs<std::shared_ptr<UnitData>>(payload);
      // A missing or null unit is dropped before anything changes.
      if (unit == nullptr || !*unit) return;
      openType = type;
      Show();
      // Looking at one given unit hides the strip, so the choice cannot move to a team member from
      // here.
      if (sclv) sclv->SetActive(false);
      FillStats(*unit);
      ShowStepButtons(false);
      return;
    }
    case MsgCenter::Type::UnitInfo_Refresh: {
      const auto* unit = PayloadAs<std::shared_ptr<UnitData>>(payload);
      if (unit == nullptr || !*unit) return;
      FillStats(*unit);
      // Whoever posts a refresh has changed the unit, so it is noted as changed here just as
      // RaiseStat does after a step.
      RunState::GetInstanceRun().changedUnits.insert(*unit);
      return;
    }
    default:
      return;
  }
}

// The base class handles the tap first and the flush follows. OnClosed flushes as well, which
// covers a close that does not come from a tap.
void UnitStatsPanel::OnTap(const engine::Gesture& gesture) {
  PanelBase::OnTap(gesture);
  RunState::GetInstanceRun().FlushPendingPrefs();
}

void UnitStatsPanel::OnClosed() { RunState::GetInstanceRun().FlushPendingPrefs(); }

void UnitStatsPanel::ShowStepButtons(bool shown) {
  for (int stat = 0; stat < kStatCount; ++stat) {
    if (engine::Button* b = StepButton(stat)) b->GetObject()->SetActive(shown);
  }
}

// Maps a stat number to its single-step button. The result is null for an unknown number or an
// unset button, and callers test for it.
engine::Button* UnitStatsPanel::StepButton(int stat) const {
  switch (stat) {
    case 0:
      return btnHP.Get();
    case 1:
      return btnATK.Get();
    case 2:
      return btnDEF.Get();
    case 3:
      return btnSPD.Get();
    default:
      return nullptr;
  }
}

// ---- The strip and the stats ------------------------------------------------------------

void UnitStatsPanel::BuildUnitStrip() {
  engine::Object* strip = unitTr.Get();
  if (strip == nullptr) return;
  Utils::DestroyChildren(strip);
  // Forgets the row just destroyed, so the first row of the new strip is not measured against it
  // in SelectRow.
  selectedRow = nullptr;
  std::shared_ptr<Team> team = RunTeam();
  if (!team) return;
  bool first = true;
  engine::Ref<UnitStatsPanel> self(this);
  for (const std::shared_ptr<UnitData>& unit : team->members) {
    if (!unit) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, strip, &RegisterTemplates);
    if (row == nullptr) continue;
    // Selects the first member that really got a row; null members and failed rows are passed over
    // without using up the flag.
    if (first) {
      SelectRow(row, unit);
      first = false;
    }
    if (engine::Object* image = row->Find(kRowImage)) image->GetComponent<engine::Image>()->sprite = unit->avatarName;
    if (engine::Object* name = row->Find(kRowName))
      name->GetComponent<engine::Text>()->text = GameGlobals::ShownName(*unit);
    engine::Ref<engine::Object> rowRef(row);
    // The handler holds the unit itself and checked references to the panel and row, so it does
    // not depend on the loop's variables.
    row->GetComponent<engine::Button>()->onClick.Add([self, rowRef, unit] {
      GameSound::Click();
      if (UnitStatsPanel* panel = self.Get()) panel->SelectRow(rowRef.Get(), unit);
    });
  }
}

void UnitStatsPanel::SelectRow(engine::Object* row, const std::shared_ptr<UnitData>& unit) {
  // Tapping the row already selected changes nothing. A null row gets past this test, so the unit
  // can still be switched without one.
  if (row != nullptr && row == selectedRow.Get()) return;
  if (engine::Object* old = selectedRow.Get()) {
    if (engine::Object* image = old->Find(kRowImage))
      image->GetComponent<engine::Image>()->color = engine::Color::White();
  }
  selectedUnit = unit;
  selectedRow = row;
  FillStats(unit);
}

void UnitStatsPanel::FillStats(const std::shared_ptr<UnitData>& unit) {
  if (!unit) return;
  // Has to be set before the loop below, because GetStepCost prices selectedUnit and not the
  // argument.
  selectedUnit = unit;
  if (img) {
    ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    img->sprite = unit->avatarName;
  }
  SetLabelText(textHP, kHpLabel, std::to_string(unit->GetMaxHp()));
  SetLabelText(textATK, kAtkLabel, std::to_string(unit->GetBaseStat1()));
  SetLabelText(textDEF, kDefLabel, std::to_string(unit->GetBaseStat2()));
  SetLabelText(textSPD, kSpdLabel, std::to_string(unit->GetBaseStat3()));
  SetLabelText(textWX, kWxLabel, std::to_string(unit->GetCappedStat()));
  SetLabelText(textMenPai, kSectLabel, unit->menPai.empty() ? std::string(kNoSect) : unit->menPai);
  SetLabelText(textName, kNameLabel, GameGlobals::ShownName(*unit));
  SetLabelText(textSex, kSexLabel, std::string(kSexWords[unit->sex != 0 ? 1 : 0]));
  for (int stat = 0; stat < kStatCount; ++stat) GetStepCost(stat);
  std::shared_ptr<Team> team = RunTeam();
  // Without a team the two point lines show their labels with nothing behind them.
  SetLabelText(textSXD, kSxdLabel, team ? team->sxd : std::string());
  SetLabelText(textWXD, kWxdLabel, team ? team->wxd : std::string());
}

// ---- Steps ------------------------------------------------------------------------------

int UnitStatsPanel::StepPrice(int stat, int v) {
  switch (stat) {
    case 0:
      return v / HpDivisor(v) + 1;
    case 1:
    case 2:
    case 3:
      return v / StatDivisor(v) + 1;
    default:
      return 1;
  }
}

// The cap grows in a straight line with z: for z = 1 it is 1300 for HP and 130 for the other
// three, for z = 2 it is 1700 and 170.
int UnitStatsPanel::StatCap(int stat, int z) { return stat == 0 ? 400 * z + 900 : 40 * z + 90; }

// Besides returning the price it rewrites the button's caption, which is why several callers
// ignore the result. An invalid stat or no unit gives 1 and leaves the captions alone.
int UnitStatsPanel::GetStepCost(int stat) {
  if (stat < 0 || stat >= kStatCount || !selectedUnit) return 1;
  UnitData& u = *selectedUnit;
  const int v = stat == 0 ? u.GetMaxHp() : stat == 1 ? u.GetStat1() : stat == 2 ? u.GetStat2() : u.GetStat3();
  const int price = StepPrice(stat, v);
  if (engine::Button* b = StepButton(stat)) {
    if (engine::Text* label = b->Label()) label->text = std::string(kPriceLabel) + std::to_string(price);
  }
  return price;
}

// Buys one step and tells whether it was made. The points are checked first, then the cap, and
// both come before any change, so a refusal costs nothing. The record argument lets a bulk raise
// note the unit once at its end instead of after each step.
bool UnitStatsPanel::RaiseStat(int stat, bool record) {
  std::shared_ptr<Team> team = RunTeam();
  if (!team || !selectedUnit || stat < 0 || stat >= kStatCount) return false;
  UnitData& u = *selectedUnit;
  const int c = GetStepCost(stat);
  if (team->GetNumberText16() < c) {
    Tip(std::string(kNotEnoughTip));
    return false;
  }
  const int cap = StatCap(stat, RunState::GetInstanceRun().GetZhouMu());
  const int compared = stat == 0   ? u.GetMaxHp()
                       : stat == 1 ? u.GetStat1()
                       : stat == 2 ? u.GetBaseStat2()
                                   : u.GetBaseStat3();
  // A value equal to the cap is refused too; the tip then names the cap.
  if (compared >= cap) {
    Tip(std::string(kCapTip) + std::to_string(cap));
    return false;
  }
  switch (stat) {
    case 0:
      // One HP step passes 4 points where the other stats pass 1.
      u.AddMaxHpPoints(4, false);
      SetLabelText(textHP, kHpLabel, std::to_string(u.GetMaxHp()));
      break;
    case 1:
      u.AddBaseStatPoints1(1);
      SetLabelText(textATK, kAtkLabel, std::to_string(u.GetBaseStat1()));
      break;
    case 2:
      u.AddBaseStatPoints2(1);
      SetLabelText(textDEF, kDefLabel, std::to_string(u.GetBaseStat2()));
      break;
    default:
      u.AddBaseStatPoints3(1);
      SetLabelText(textSPD, kSpdLabel, std::to_string(u.GetBaseStat3()));
      break;
  }
  // Puts the next price on the button, while the deduction below still uses c, the price shown
  // before the raise. Going from 50 to 51 attack costs 17, and the button then asks 26.
  GetStepCost(stat);
  team->AddTextNumber(-c);
  SetLabelText(textSXD, kSxdLabel, team->sxd);
  if (record) RecordUnit();
  return true;
}

void UnitStatsPanel::RecordUnit() {
  if (selectedUnit) RunState::GetInstanceRun().changedUnits.insert(selectedUnit);
}

// Repeats single steps until k are made or one is refused, and returns how many succeeded. Each
// step is priced afresh, so the total is not k times the first price. With points for only three
// of ten steps, three are made and the fourth call shows its own tip. A k of zero or less makes
// none.
int UnitStatsPanel::BulkRaise(int stat, int k) {
  int made = 0;
  while (made < k && RaiseStat(stat, false)) ++made;
  RecordUnit();
  return made;
}

void UnitStatsPanel::AskBulkRaise(int stat) {
  if (!gameCtl || !gameCtl->hdslLayout) return;
  // The quantity arrives through a callback, so the panel is held by a reference that is checked
  // again when the answer comes.
  engine::Ref<UnitStatsPanel> self(this);
  gameCtl->hdslLayout->OpenQuantityDlg(kBulkMost, "", std::string(kBulkSpec), [self, stat](int k) {
    if (UnitStatsPanel* panel = self.Get()) panel->BulkRaise(stat, k);
  });
}

// Shared by the two skill buttons: moves is true from btnZS and false from btnSF, and travels in
// the table beside the selected unit.
void UnitStatsPanel::PostSkillOpen(bool moves) {
  GameSound::Click();
  SkillLayout::OpenTable table;
  table[std::string(SkillLayout::kUnitKey)] = selectedUnit;
  table[std::string(kZsFlagKey)] = moves;
  MsgCenter::GetInstance().Post(MsgCenter::Type::Skill_Open, table);
}

}  // namespace game
