/*
 * Fills one screen from a unit record and leaves the unit's stats as they are, though it may
 * reorder its moves. FillUnitInfo is the entry: it keeps the unit in shownUnit, writes the labels,
 * decides by unit type and by hero or not what shows, and ends with the slot rows. The buttons
 * wired in Awake read shownUnit when tapped, so they follow whichever unit was filled last. Row
 * taps are different: each fill wires them anew to the skill in that slot. Fixed texts, rank, sex
 * and weapon wording come from UnitInfoPanel, so both screens read alike.
 */
#include "panels/UnitInfoView.h"

#include <utility>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/ResCache.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/UnitInfoPanel.h"
#include "skills/Skill.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// An unset label is skipped, so a tree that lacks some labels can still be filled.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void Shown(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->GetObject()->SetActive(shown);
}

// The row object carries the button itself and its text sits in a child named kRowText; FillRows
// finds both by exactly that layout, so the two must change together.
engine::Object* AddRow(engine::Object* parent, const std::string& name) {
  engine::Object* row = parent->CreateChild(name);
  row->AddComponent<engine::Button>();
  AddLabel(row, std::string(UnitInfoView::kRowText), std::string(UnitInfoPanel::kBlank));
  return row;
}

}  // namespace

UnitInfoView* UnitInfoView::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* view = root->AddComponent<UnitInfoView>();
  view->img = root->CreateChild("img")->AddComponent<engine::Image>();
  // Pairs each label field with the name of its child, so the loop below creates the object and
  // stores the reference in one step. A new label needs an entry here and one in RemapRefs.
  const std::pair<engine::Ref<engine::Text>*, const char*> texts[] = {
      {&view->textName, "textName"},     {&view->textLv, "textLv"},   {&view->textHP, "textHP"},
      {&view->textATK, "textATK"},       {&view->textDEF, "textDEF"}, {&view->textSPD, "textSPD"},
      {&view->textNL, "textNL"},         {&view->textHG, "textHG"},   {&view->textSex, "textSex"},
      {&view->textMenPai, "textMenPai"}, {&view->textPro, "textPro"}, {&view->textZhanli, "textZhanli"},
      {&view->textRWPJ, "textRWPJ"}};
  for (const auto& [field, childName] : texts) *field = AddLabel(root, childName);
  engine::Object* zs = root->CreateChild("lytZSs");
  for (int i = 0; i < kZsRows; ++i) view->lytZSs.push_back(AddRow(zs, "lytZS" + std::to_string(i)));
  engine::Object* sf = root->CreateChild("lytSFs");
  for (int i = 0; i < kSfRows; ++i) view->lytSFs.push_back(AddRow(sf, "lytSF" + std::to_string(i)));
  engine::Object* buttons = root->CreateChild("buttons");
  view->btnPack = AddButton(buttons, "btnPack", "随身物品");
  view->btnXT = AddButton(buttons, "btnXT", "属性加成");
  view->btnWpDetail = AddButton(buttons, "btnWpDetail", "熟练度");
  view->btnClose = AddButton(root, "btnClose", "关闭");
  return view;
}

void UnitInfoView::Awake() {
  PanelBase::Awake();
  // Awake may run more than once on an instance; without this flag each run would add the handlers
  // again and one tap would open its tip several times.
  if (bound_) return;
  bound_ = true;
  if (btnWpDetail) {
    btnWpDetail->onClick.Add([this] {
      GameSound::Click();
      if (shownUnit) Tip(UnitInfoPanel::WeaponText(*shownUnit));
    });
  }
  if (btnPack) {
    btnPack->onClick.Add([this] {
      GameSound::Click();
      Tip(PackText());
    });
  }
  if (btnXT) {
    btnXT->onClick.Add([this] {
      GameSound::Click();
      if (shownUnit) ShowTreasure(*shownUnit->GetBaoWu());
    });
  }
}

// Points the copied references at the clone's own objects. A reference left out here would keep
// the value it was copied with, so new fields must join these lists.
void UnitInfoView::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  for (auto* text : {&textName, &textLv, &textHP, &textATK, &textDEF, &textSPD, &textNL, &textHG, &textSex, &textMenPai,
                     &textPro, &textZhanli, &textRWPJ})
    *text = map.Map(*text);
  for (auto* button : {&btnPack, &btnXT, &btnWpDetail}) *button = map.Map(*button);
  for (auto& row : lytZSs) row = map.Map(row);
  for (auto& row : lytSFs) row = map.Map(row);
  img = map.Map(img);
  // Lets the next Awake wire the buttons again, since the handlers capture the this pointer of the
  // instance that added them.
  bound_ = false;
}

void UnitInfoView::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void UnitInfoView::ShowTreasure(const BWItem& treasure) const {
  // A treasure without a name has no title to show, so its bonuses alone go out as a plain tip.
  if (treasure.bwName.empty()) {
    Tip(treasure.GetStatsText());
    return;
  }
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->tipLayout) return;
  const std::string stats = treasure.GetStatsText();
  // With a description the tip reads description, line break, bonuses; without one the bonuses
  // stand alone, so no blank first line appears.
  ctl->tipLayout->ShowTitledTip(treasure.bwName, treasure.descText.empty() ? stats : treasure.descText + "\n" + stats,
                                true);
}

std::string UnitInfoView::FormatPercent(float value) { return UnitInfoPanel::FormatPercent(value); }

// Without a unit or a bag the result is the header alone. The separator goes before each item, so
// two items give three lines: the header, then one line each.
std::string UnitInfoView::PackText() const {
  std::string text(kPackHeader);
  if (!shownUnit || !shownUnit->bag) return text;
  for (const auto& item : shownUnit->bag->carriedItems) text += std::string(kPackSeparator) + item->GetShownText();
  return text;
}

// Neighbours swap only on a strictly smaller weight, which keeps equal weights in order. Weights
// 1, 3, 2 become 3, 1, 2 and then 3, 2, 1 within the first pass. An empty slot is not swapped, so
// it stays in place and moves on either side of it are sorted apart. Writing i + 1 < n rather than
// i < n - 1 avoids unsigned wraparound.
void UnitInfoView::SortMovesByWeight(SkillList& list) {
  const size_t n = list.size();
  for (size_t pass = 0; pass < n; ++pass) {
    for (size_t i = 0; i + 1 < n; ++i) {
      if (list[i] && list[i + 1] && list[i]->GetSortWeight() < list[i + 1]->GetSortWeight())
        std::swap(list[i], list[i + 1]);
    }
  }
}

void UnitInfoView::FillUnitInfo(const std::shared_ptr<UnitData>& unit, bool showPack) {
  if (!unit) return;
  GameCtl* ctl = gameCtlN.Get();
  const std::shared_ptr<UnitData> player = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  // The hero is recognised by being the same object, not by id; without a controller no unit
  // counts as the hero.
  const bool isPlayer = unit == player;
  Set(textZhanli, std::string(UnitInfoPanel::kZhanliLabel) + std::to_string(unit->GetCombatPower()));
  Show();
  shownUnit = unit;
  if (img) {
    const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(unit->avatarName);
    img->sprite = sprite != nullptr ? sprite->name : std::string();
  }
  Set(textHP, std::string(UnitInfoPanel::kHpLabel) + std::to_string(unit->GetMaxHp()));
  Set(textATK, std::string(UnitInfoPanel::kAtkLabel) + std::to_string(unit->GetStat1()));
  Set(textDEF, std::string(UnitInfoPanel::kDefLabel) + std::to_string(unit->GetStat2()));
  Set(textSPD, std::string(UnitInfoPanel::kSpdLabel) + std::to_string(unit->GetStat3()));
  Set(textNL, std::string(UnitInfoPanel::kNlLabel) + std::to_string(unit->GetStat4()));
  const bool human = unit->GetUnitType() == UnitType::Human;
  // Beasts and the hero have no favour or rating line, and clearing showPack here overrides the
  // caller's wish for the pack button. The other branch must switch the labels on again, because
  // an earlier fill may have hidden them.
  if (!human || isPlayer) {
    Shown(textHG, false);
    Shown(textRWPJ, false);
    showPack = false;
  } else {
    Shown(textHG, true);
    Shown(textRWPJ, true);
    // Equal stored values mean full favour and replace the number with a fixed text. Otherwise the
    // ratio is written as a percentage with one decimal: 0.456 gives 45.6%.
    Set(textHG, unit->GetStoredInt22() == unit->GetStoredInt23()
                    ? std::string(kFavourFull)
                    : std::string(kFavourLabel) +
                          Utils::FormatFixed(static_cast<double>(unit->GetMeterRatio() * 100.0f), 1) +
                          std::string(kFavourSuffix));
    Set(textRWPJ, std::string(kRatingLabel) + std::to_string(unit->GetStoredInt61()));
  }
  if (btnPack) btnPack->GetObject()->SetActive(showPack);
  Set(textLv, Utils::FormatPlaces(UnitInfoPanel::kLevelOnlyFormat, {std::to_string(unit->GetLevel())}));
  Set(textName, GameGlobals::ShownName(*unit));
  const std::string placeholder(kSectPlaceholder);
  if (!human) {
    Set(textSex, std::string(kAnimalText));
    Set(textMenPai, placeholder);
    Set(textPro, placeholder);
  } else {
    Set(textSex, UnitInfoPanel::SexText(*unit));
    // The default sect key counts as no sect, so both lines get the placeholder. A key that is not
    // a sect name blanks only the sect line; the rank line is still asked for.
    if (unit->menPai == SectMgr::kDefaultSectKey) {
      Set(textMenPai, placeholder);
      Set(textPro, placeholder);
    } else {
      Set(textMenPai,
          SectMgr::IsSectName(unit->menPai) ? std::string(UnitInfoPanel::kSectLabel) + unit->menPai : placeholder);
      // Without a controller or player record the title flag counts as unset.
      const PlayerData* record = ctl != nullptr ? ctl->playerData.get() : nullptr;
      Set(textPro, UnitInfoPanel::RankText(*unit, isPlayer, record != nullptr && record->flagZ));
    }
  }
  // The hero templates keep the order their player chose; everyone else shows the
  // weightiest moves first, and the order stays with the unit.
  if (!isPlayer && unit->unitId != PersonFactory::kHeroId && unit->unitId != PersonFactory::kHeroineId)
    SortMovesByWeight(unit->zsSkills);
  // Comes after the sort, since row i shows slot i of the list as it now stands.
  FillRows(lytZSs, unit->zsSkills);
  FillRows(lytSFs, unit->sxfSkills);
}

void UnitInfoView::FillRows(const std::vector<engine::Ref<engine::Object>>& rows, const SkillList& slots) {
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Object* row = rows[i].Get();
    if (row == nullptr) continue;
    engine::Object* textObj = row->Find(kRowText);
    auto* text = textObj != nullptr ? textObj->GetComponent<engine::Text>() : nullptr;
    auto* tap = row->GetComponent<engine::Button>();
    // Each row is first reset to the blank text with no tap handler. Otherwise a unit with fewer
    // skills would show the last unit's skills, and refilling would stack handlers on one button.
    if (text != nullptr) text->text = std::string(UnitInfoPanel::kBlank);
    if (tap != nullptr) tap->onClick.RemoveAll();
    if (i >= slots.size() || !slots[i]) continue;
    // The handler holds its own shared pointer, so the skill stays alive for the tip even if the
    // unit drops it before the next fill.
    const std::shared_ptr<Skill> s = slots[i];
    if (text != nullptr) {
      text->text = s->GetName() + std::string(UnitInfoPanel::kSlotSeparator) + std::to_string(s->GetEffectiveLevel()) +
                   std::string(UnitInfoPanel::kSlotLevelTail);
    }
    if (tap != nullptr) {
      tap->onClick.Add([this, s] {
        GameSound::Click();
        GameCtl* ctl = gameCtlN.Get();
        if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTitledTip(s->GetName(), s->GetDescription(), true);
      });
    }
  }
}

}  // namespace game
