/*
 * Shows one unit's figures, portrait and skill slots, and lets the player raise a slot skill with
 * books. Open and refresh messages lead to ShowUnit, which fills the texts and hands the two
 * groups of slot rows to FillRows. ShowUnit also stores the unit in shownUnit, which the buttons
 * bound in Awake read when they are clicked. An upgrade runs from a row button through a
 * confirmation to the bag, and then posts a refresh message that comes back to this panel. That
 * message sets skillsChanged, which OnDisable turns into a save request.
 */
#include "panels/UnitInfoPanel.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "panels/SkillLayout.h"
#include "panels/XtLayout.h"
#include "skills/Skill.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Paired by position with the texts array in Build, so a name added, removed or moved here needs
// the same change there.
const char* const kTextNames[] = {"textName",   "textLv",  "textHP",     "textATK",       "textDEF",
                                  "textSPD",    "textNL",  "textWX",     "textSex",       "textDt",
                                  "textMenPai", "textPro", "textZhanli", "textShengWang", "textMZWW"};

// Gives null for a null root, a missing child or a missing component, so callers test once.
template <class T>
T* ChildComponent(engine::Object* root, std::string_view path) {
  engine::Object* child = root != nullptr ? root->Find(path) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// A text reference that is not set is skipped, so the panel can be filled with some labels absent.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

// A slot row: the container's own button, its text, the choose and upgrade buttons.
engine::Object* AddSlotRow(engine::Object* parent, const std::string& name) {
  // FillRows finds these children again by the same name constants. The upgrade button starts
  // hidden because it depends on the level of the skill in the slot.
  engine::Object* row = parent->CreateChild(name);
  row->AddComponent<engine::Button>();
  AddLabel(row, std::string(UnitInfoPanel::kRowText), std::string(UnitInfoPanel::kBlank));
  AddButton(row, std::string(UnitInfoPanel::kChooseChild), "更换", {.captionOnChild = true});
  AddButton(row, std::string(UnitInfoPanel::kUpgradeChild), "研读", {.captionOnChild = true, .shown = false});
  return row;
}

}  // namespace

// ---- The screen's tree ------------------------------------------------------------------

UnitInfoPanel* UnitInfoPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<UnitInfoPanel>();
  panel->img = root->CreateChild("img")->AddComponent<engine::Image>();
  // Must keep the order of kTextNames: the loop below gives entry i the label named by name i.
  engine::Ref<engine::Text>* texts[] = {&panel->textName,   &panel->textLv,        &panel->textHP,     &panel->textATK,
                                        &panel->textDEF,    &panel->textSPD,       &panel->textNL,     &panel->textWX,
                                        &panel->textSex,    &panel->textDt,        &panel->textMenPai, &panel->textPro,
                                        &panel->textZhanli, &panel->textShengWang, &panel->textMZWW};
  for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = AddLabel(root, kTextNames[i]);
  engine::Object* zs = root->CreateChild("lytZSs");
  // Rows are appended in slot order, so a row's index in the vector is the slot number FillRows
  // uses.
  for (int i = 0; i < kZsRows; ++i) panel->lytZSs.push_back(AddSlotRow(zs, "lytZS" + std::to_string(i)));
  engine::Object* sf = root->CreateChild("lytSFs");
  for (int i = 0; i < kSfRows; ++i) panel->lytSFs.push_back(AddSlotRow(sf, "lytSF" + std::to_string(i)));
  engine::Object* buttons = root->CreateChild("buttons");
  panel->btnJC = AddButton(buttons, "btnJC", "心法");
  panel->btnWpDetail = AddButton(buttons, "btnWpDetail", "熟练度");
  panel->btnTip = AddButton(buttons, "btnTip", "说明");
  panel->btnXT = AddButton(buttons, "btnXT", "经脉");
  panel->btnZS = AddButton(buttons, "btnZS", "战力说明");
  panel->btnJJ = AddButton(buttons, "btnJJ", "丹药说明");
  panel->btnSW = AddButton(buttons, "btnSW", "声望说明");
  engine::Object* pro = root->CreateChild("proObj");
  AddLabel(pro, "text", "气血、攻击、防御、速度、内力为不含战斗加成的数值；悟性决定可学武学的数量");
  auto* tap = pro->AddComponent<engine::TapGesture>();
  tap->action = "关闭";
  engine::Ref<UnitInfoPanel> self = panel;
  tap->onTap.Add([self](const engine::Gesture& g) {
    if (UnitInfoPanel* p = self.Get()) p->OnTapProDetail(g);
  });
  // The explanation stays hidden until btnTip shows it; a tap on it hides it again through
  // OnTapProDetail.
  pro->SetActive(false);
  panel->proObj = pro;
  panel->xtLayout = XtLayout::Build(root, "xtLayout");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// Binds the buttons once; a repeated Awake would otherwise add second handlers, and each click
// would act twice.
void UnitInfoPanel::Awake() {
  PanelBase::Awake();
  if (bound_) return;
  bound_ = true;
  // Passes this panel's controller references on to the nested layout, which Build created without
  // them.
  if (XtLayout* xt = xtLayout.Get()) {
    xt->gameCtlN = gameCtlN;
    xt->gameCtl = gameCtl;
  }
  if (btnJC) {
    // Reads shownUnit at the click, not at binding time, so the button follows whichever unit is
    // displayed.
    btnJC->onClick.Add([this] {
      GameSound::Click();
      MsgCenter::GetInstance().Post(MsgCenter::Type::Skill_Open,
                                    SkillLayout::MakeOpenTable(shownUnit, SkillClassType::ZY, 0));
    });
  }
  if (btnWpDetail) {
    btnWpDetail->onClick.Add([this] {
      GameSound::Click();
      // Nothing is shown before the first ShowUnit, when there is no unit to describe.
      if (shownUnit) Tip(WeaponText(*shownUnit));
    });
  }
  if (btnTip) {
    btnTip->onClick.Add([this] {
      GameSound::Click();
      if (proObj) proObj->SetActive(true);
    });
  }
  if (btnXT) {
    btnXT->onClick.Add([this] {
      GameSound::Click();
      if (XtLayout* xt = xtLayout.Get()) xt->ShowXt(false);
    });
  }
  // Three buttons that differ only in their help text. The table holds pointers to the fields, so
  // a button that is not set can be skipped in the loop.
  const std::pair<engine::Ref<engine::Button>*, std::string_view> helps[] = {
      {&btnZS, kZhanliHelp}, {&btnJJ, kDtHelp}, {&btnSW, kFameHelp}};
  for (const auto& [button, help] : helps) {
    if (!*button) continue;
    (*button)->onClick.Add([this, text = std::string(help)] {
      GameSound::Click();
      Tip(text);
    });
  }
}

// Points every reference, the slot rows included, at the clone's objects. A new reference field
// must be added here as well.
void UnitInfoPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto* text : {&textName, &textLv, &textHP, &textATK, &textDEF, &textSPD, &textNL, &textWX, &textSex, &textDt,
                     &textMenPai, &textPro, &textZhanli, &textShengWang, &textMZWW})
    *text = map.Map(*text);
  img = map.Map(img);
  for (auto& row : lytZSs) row = map.Map(row);
  for (auto& row : lytSFs) row = map.Map(row);
  for (auto* button : {&btnJC, &btnWpDetail, &btnTip, &btnXT, &btnZS, &btnJJ, &btnSW}) *button = map.Map(*button);
  proObj = map.Map(proObj);
  xtLayout = map.Map(xtLayout);
  // Lets the next Awake bind the remapped buttons.
  bound_ = false;
}

// Without a controller or tip layout the text is dropped silently.
void UnitInfoPanel::Tip(const std::string& text) const {
  GameCtl* ctl = Ctl();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// ---- Messages, hiding -----------------------------------------------------------------------

void UnitInfoPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  // A message without a unit leaves this null, and ShowUnit then falls back to the player's unit.
  const auto* given = PayloadAs<std::shared_ptr<UnitData>>(payload);
  const std::shared_ptr<UnitData> unit = given != nullptr ? *given : nullptr;
  if (type == MsgCenter::Type::UnitInfo_Open) {
    Show();
    ShowUnit(unit);
  } else if (type == MsgCenter::Type::UnitInfo_Refresh) {
    // Marks that there is something to save; the request itself waits for OnDisable, so several
    // upgrades in one visit lead to one save. Skill_Change goes out last, after this panel has
    // been refilled.
    skillsChanged = true;
    ShowUnit(unit);
    MsgCenter::GetInstance().Post(MsgCenter::Type::Skill_Change);
  }
}

// Skips the save while the object is being destroyed. During a battle it returns before clearing
// skillsChanged, so the change is saved at a later disable.
void UnitInfoPanel::OnDisable() {
  PanelBase::OnDisable();
  GameCtl* ctl = Ctl();
  if (ctl == nullptr || GetObject() == nullptr || GetObject()->IsPendingDestroy()) return;
  if (ctl->BattleRunning()) return;
  if (!skillsChanged) return;
  skillsChanged = false;
  ctl->RequestSave();
}

// ---- Filling ------------------------------------------------------------------------------

std::string UnitInfoPanel::FormatPercent(float value) {
  // Turns a ratio into a percentage: 0.25 becomes 25 before the rounding and the suffix.
  const float percent = value * 100.0f;
  return Utils::FormatRounded(static_cast<double>(percent), 3) + std::string(kPercentSuffix);
}

// The arguments follow the places of kWeaponFormat and not the numbers in the getter names: {0} is
// stat 6, {1} is stat 4 and {6} is stat 7. Reordering them would put values under the wrong weapon
// labels.
std::string UnitInfoPanel::WeaponText(const UnitData& unit) {
  return Utils::FormatPlaces(kWeaponFormat, {FormatPercent(unit.GetRatioStat6()), FormatPercent(unit.GetRatioStat4()),
                                             FormatPercent(unit.GetRatioStat3()), FormatPercent(unit.GetRatioStat2()),
                                             FormatPercent(unit.GetRatioStat5()), FormatPercent(unit.GetRatioStat1()),
                                             FormatPercent(unit.GetRatioStat7())});
}

// The special title needs both the player's own unit and the flag; any other case shows the rank
// in the unit's sect.
std::string UnitInfoPanel::RankText(const UnitData& unit, bool isPlayer, bool titleFlag) {
  if (isPlayer && titleFlag) return std::string(kTitleText);
  return std::string(kRankLabel) + SectMgr::GetSectRank(unit.menPai, unit.GetStoredInt47());
}

// Any nonzero value picks word 1, so the index stays within 0 and 1 whatever the field holds.
std::string UnitInfoPanel::SexText(const UnitData& unit) {
  return std::string(kSexLabel) + std::string(kSexWords[unit.sex != 0 ? 1 : 0]);
}

// Fills the whole panel from the given unit, or from the player's unit when none is given. With
// neither, it returns before touching anything, and the earlier contents and shownUnit stay.
void UnitInfoPanel::ShowUnit(const std::shared_ptr<UnitData>& given) {
  GameCtl* ctl = Ctl();
  const std::shared_ptr<UnitData> player = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  const std::shared_ptr<UnitData> unit = given ? given : player;
  if (!unit) return;
  PlayerData* record = ctl != nullptr ? ctl->playerData.get() : nullptr;
  Set(textZhanli, std::string(kZhanliLabel) + std::to_string(unit->GetCombatPower()));
  // Fame comes from the player's record even when another unit is displayed, and reads 0 without a
  // record.
  Set(textShengWang,
      std::string(kFameLabel) + std::to_string(record != nullptr ? record->GetBaseWithLeaderValue() : 0));
  shownUnit = unit;
  // If no sprite is found the name is cleared, so the portrait of the previous unit does not stay
  // behind.
  if (img) {
    const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    img->sprite = sprite != nullptr ? sprite->name : std::string();
  }
  Set(textHP, std::string(kHpLabel) + std::to_string(unit->GetMaxHp()));
  Set(textATK, std::string(kAtkLabel) + std::to_string(unit->GetBaseStat1()));
  Set(textDEF, std::string(kDefLabel) + std::to_string(unit->GetBaseStat2()));
  Set(textSPD, std::string(kSpdLabel) + std::to_string(unit->GetBaseStat3()));
  Set(textNL, std::string(kNlLabel) + std::to_string(unit->GetBaseStat4()));
  Set(textWX, std::string(kWxLabel) + std::to_string(unit->GetCappedStat()));
  Set(textDt, std::string(kDtLabel) + std::to_string(unit->GetStoredInt21()) + std::string(kPairSeparator) +
                  std::to_string(unit->GetStoredInt20()));
  // Also a value of the player's record; without one the text keeps what it had.
  if (record != nullptr) {
    Set(textMZWW, std::string(kMzwwLabel) + std::to_string(record->mzww) + std::string(kPairSeparator) +
                      std::to_string(record->mzwwMax));
  }
  const int level = unit->GetLevel();
  // From kLevelMax on there is no next level to work towards, so the progress part is left out.
  Set(textLv, level >= UnitData::kLevelMax
                  ? Utils::FormatPlaces(kLevelOnlyFormat, {std::to_string(level)})
                  : Utils::FormatPlaces(kLevelFormat, {std::to_string(level), unit->GetLevelProgressText()}));
  Set(textMenPai, std::string(kSectLabel) + (unit->menPai.empty() ? std::string(kBlank) : unit->menPai));
  // Compares the pointers, so the title can appear only for the player's own unit object and not
  // for an equal copy.
  Set(textPro, RankText(*unit, unit == player, record != nullptr && record->flagZ));
  Set(textName, GameGlobals::ShownName(*unit));
  Set(textSex, SexText(*unit));
  // The flag tells FillRows which skill type its choose buttons ask for: true for ZS, false for
  // SXF.
  FillRows(lytZSs, unit->zsSkills, true);
  FillRows(lytSFs, unit->sxfSkills, false);
}

void UnitInfoPanel::FillRows(const std::vector<engine::Ref<engine::Object>>& rows,
                             const std::vector<std::shared_ptr<Skill>>& slots, bool moves) {
  // Each row is first reset and then filled, since the same rows serve every unit. Without
  // RemoveAll, handlers of earlier units would pile up and act on their skills.
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Object* row = rows[i].Get();
    if (row == nullptr) continue;
    auto* text = ChildComponent<engine::Text>(row, kRowText);
    auto* choose = ChildComponent<engine::Button>(row, kChooseChild);
    auto* upgrade = ChildComponent<engine::Button>(row, kUpgradeChild);
    auto* tap = row->GetComponent<engine::Button>();
    if (text != nullptr) text->text = std::string(kBlank);
    if (upgrade != nullptr) upgrade->GetObject()->SetActive(false);
    for (engine::Button* b : {choose, upgrade, tap})
      if (b != nullptr) b->onClick.RemoveAll();
    // A row without a skill keeps the blank text and has no actions, the choose button included.
    if (i >= slots.size() || !slots[i]) continue;
    const std::shared_ptr<Skill> s = slots[i];
    const int level = s->GetLevel();
    std::string shown =
        s->GetName() + std::string(kSlotSeparator) + std::to_string(level) + std::string(kSlotLevelTail);
    // Up to level 7 the row shows experience progress, from 8 to 11 it offers the upgrade by
    // books, and from 12 on it shows neither. Level 7 thus has a percentage, and level 8 has the
    // button instead.
    if (level <= 7) shown += std::string(kProgressOpen) + s->GetExpPercentText() + std::string(kProgressClose);
    if (text != nullptr) text->text = shown;
    if (upgrade != nullptr && level >= 8 && level < 12) upgrade->GetObject()->SetActive(true);
    const int slot = static_cast<int>(i);
    const SkillClassType type = moves ? SkillClassType::ZS : SkillClassType::SXF;
    if (choose != nullptr) {
      // Captures the slot number and type, not the skill, since the choice concerns the slot.
      choose->onClick.Add([this, slot, type] {
        GameSound::Click();
        GameCtl* ctl = Ctl();
        // The slots of the hero, also while another unit is shown.
        MsgCenter::GetInstance().Post(
            MsgCenter::Type::Skill_Open,
            SkillLayout::MakeOpenTable(ctl != nullptr ? ctl->GetPlayerUnit() : nullptr, type, slot));
      });
    }
    if (tap != nullptr) {
      // The handler shares ownership of the skill, so the skill stays valid until the row is
      // refilled and its handlers are removed.
      tap->onClick.Add([this, s] {
        GameSound::Click();
        GameCtl* ctl = Ctl();
        if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(s->GetName(), s->GetDescription(), true);
      });
    }
    // Bound at every level; whether it can be clicked is decided by the visibility set above.
    if (upgrade != nullptr) {
      upgrade->onClick.Add([this, s] {
        GameSound::Click();
        ConfirmSkillUpgrade(s);
      });
    }
  }
}

// ---- Raising a slot skill with books ------------------------------------------------------

void UnitInfoPanel::ConfirmSkillUpgrade(const std::shared_ptr<Skill>& skill) {
  // Asks before books are spent. The number in the question is worked out from the skill's present
  // level, and the bag does the actual payment in DoSkillUpgrade.
  GameCtl* ctl = Ctl();
  if (!skill || ctl == nullptr || !ctl->tipLayout) return;
  const int books = Bag::BooksForUpgrade(skill->GetLevel());
  engine::Ref<UnitInfoPanel> self = this;
  ctl->tipLayout->ShowConfirm(
      Utils::FormatPlaces(kUpgradeQuestion, {std::to_string(books), skill->GetName()}),
      [self, skill] {
        // The panel may be gone when the player answers, so it is looked up again; the skill is
        // kept alive by the captured pointer.
        if (UnitInfoPanel* p = self.Get()) p->DoSkillUpgrade(skill);
        return false;
      },
      [] { return false; }, false);
}

// The bag decides whether the upgrade happens. If it refuses, a tip names the skill and no refresh
// is posted, so nothing is marked for saving.
void UnitInfoPanel::DoSkillUpgrade(const std::shared_ptr<Skill>& skill) {
  GameCtl* ctl = Ctl();
  const std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  if (!skill || !bag) return;
  if (!bag->UpgradeSkillWithBooks(*skill)) {
    Tip(Utils::FormatPlaces(kBooksShortFormat, {skill->GetName()}));
    return;
  }
  Tip(skill->GetName() + std::string(kUpgradedTail));
  // Comes back through OnPanelMessage, which refills the rows with the new level and sets
  // skillsChanged. It carries no unit, so the panel shows the player's unit afterwards.
  MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Refresh);
}

// The tap position does not matter: a tap anywhere on the explanation closes it.
void UnitInfoPanel::OnTapProDetail(const engine::Gesture& /*gesture*/) {
  if (proObj) proObj->SetActive(false);
}

}  // namespace game
