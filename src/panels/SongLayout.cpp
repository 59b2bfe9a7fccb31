/*
 * Lists the gifts a unit or a record accepts and turns a chosen count of one into favour or
 * experience. An opening message picks one of two lists; both build their rows through AddRow,
 * whose give button asks for a count and passes it to GiveToUnit or GiveToRecord. Those compute
 * the gain, apply it, show a tip, take the items and then refresh the row, in that order. The rows
 * vector ties a shown row to its item, so it has to be cleared together with the children of
 * contentTr. The static functions hold the arithmetic and need no open panel.
 */
#include "panels/SongLayout.h"

#include <algorithm>
#include <cmath>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/SkillSlotData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/ListRowTemplates.h"

namespace game {

namespace {

using Rows = ListRowTemplates;

// The grade's number 1 to 4, or 0 for another text.
int GradeNumber(const std::string& gradeText) {
  // The index is shifted by one so that 0 stays free for a text that matches no grade; kFactors in
  // UnitGiftTotal is indexed by the same number.
  for (int g = 0; g < 4; ++g)
    if (gradeText == ItemData::kGradeTexts[g]) return g + 1;
  return 0;
}

// A missing row, child or text component is skipped, so a template without one of the labels still
// gives a usable row.
void SetText(engine::Object* row, std::string_view child, const std::string& text) {
  engine::Object* o = row != nullptr ? row->Find(child) : nullptr;
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// Compares pointers, not ids: a different object with the same id does not count as held.
bool Holds(const ItemList& list, const std::shared_ptr<ItemData>& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

SongLayout* SongLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<SongLayout>();
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

// A cloned panel has to fill its own container; with contentTr left unmapped it would add and
// destroy rows in the source's tree.
void SongLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

void SongLayout::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type == MsgCenter::Type::Song_Open) {
    // The pointer form of any_cast gives null when the payload has another type, so a wrong
    // message leaves the panel as it was. The type must match exactly: a raw UnitData pointer
    // would not open it.
    const auto* unit = std::any_cast<std::shared_ptr<UnitData>>(&payload);
    if (unit == nullptr || !*unit) return;
    openType = type;
    Show();
    // Set before the list is built, because ShowUnitGifts filters by this unit and GiveToUnit
    // later reads it again.
    giftUnit = *unit;
    ShowUnitGifts();
  } else if (type == MsgCenter::Type::JLSong_Open) {
    const auto* index = std::any_cast<int>(&payload);
    if (index == nullptr) return;
    openType = type;
    Show();
    ShowRecordGifts(*index);
  }
}

// The result is searched for an item's category as a substring, so one text can name several
// kinds: 珍宝 matches for indexes 0 to 4 and for the default, but not for 5.
std::string_view SongLayout::KindsTextFor(int index) {
  if (index >= 0 && index <= 2) return kKindsA;
  if (index == 3 || index == 4) return kKindsB;
  if (index == 5) return kKindsC;
  return kKindsDefault;
}

// Whole units only, from 0 to kCurrencyMax: 59 coins give 2, a negative amount gives 0, and 20000
// coins or more give 1000.
int SongLayout::CurrencyUnits(int coins) { return std::min(std::max(coins, 0) / kCoinsPerUnit, kCurrencyMax); }

// Stored values that sum to 10 give 1.2. Without player data the factor is neutral. Only unit
// gifts use it, not record experience.
float SongLayout::GetGiftMultiplier() const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData) return 1.0f;
  const PlayerData& p = *ctl->playerData;
  return 1.0f + 0.02f * static_cast<float>(p.GetStoredInt15() + p.GetStoredInt14() + p.GetStoredInt16());
}

void SongLayout::ClearRows() {
  Utils::DestroyChildren(contentTr.Get());
  rows.clear();
}

void SongLayout::AddRow(const std::shared_ptr<ItemData>& item, bool forRecord, int index) {
  engine::Object* row = Rows::Make(Rows::kSongRow, contentTr.Get());
  if (row == nullptr) return;
  SetText(row, Rows::kNameLabel, item->GetShownText() + std::string(kGradeSeparator) + item->gradeText);
  SetText(row, Rows::kDescLabel, std::to_string(item->GetStoredInt2()));
  if (auto* tap = row->GetComponent<engine::Button>()) {
    tap->onClick.Add([this, item] {
      GameSound::Click();
      if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout)
        ctl->tipLayout->ShowTitledTip(item->GetShownText(), item->GetDesc(), true);
    });
  }
  engine::Object* giveObj = row->Find(Rows::kButton);
  if (auto* give = giveObj != nullptr ? giveObj->GetComponent<engine::Button>() : nullptr) {
    if (engine::Text* label = give->Label()) label->text = std::string(forRecord ? kGiveRecordText : kGiveUnitText);
    give->onClick.Add([this, item, forRecord, index] {
      GameSound::Click();
      GameCtl* ctl = gameCtlN.Get();
      if (ctl == nullptr || !ctl->hdslLayout) return;
      // The limit offered is the item's amount at the time of the click, not when the row was
      // built, so earlier gifts are taken into account. The callback holds its own shared pointer
      // to the item.
      ctl->hdslLayout->OpenQuantityDlg(item->GetStoredInt2(), "", "", [this, item, forRecord, index](int n) {
        if (forRecord) {
          GiveToRecord(n, item, index);
        } else {
          GiveToUnit(n, item);
        }
      });
    });
  }
  rows.push_back({row, item});
}

void SongLayout::ShowUnitGifts() {
  ClearRows();
  GameCtl* ctl = gameCtlN.Get();
  const std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  if (!bag || !giftUnit) return;
  // The list is copied but its pointers are shared, so joining the two lists leaves the bag alone
  // while the rows still refer to the bag's own items.
  ItemList candidates = bag->otherItems;
  candidates.insert(candidates.end(), bag->consumables.begin(), bag->consumables.end());
  for (const auto& item : candidates) {
    // An empty category must be refused explicitly, since searching for an empty string succeeds
    // at position 0 and would let the item through for any unit.
    if (!item || item->category.empty() || giftUnit->category.find(item->category) == std::string::npos) continue;
    AddRow(item, false, -1);
  }
}

void SongLayout::ShowRecordGifts(int index) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData) return;
  const std::string kinds(KindsTextFor(index));
  ClearRows();
  const PlayerData& player = *ctl->playerData;
  // The old rows are already gone here, so an index out of range leaves an empty list instead of
  // the previous record's gifts.
  if (index < 0 || index >= static_cast<int>(player.skillSlots.size())) return;
  ItemList candidates;
  // Below 20 coins CurrencyUnits would give 0, so no coin entry is made. The entry is a temporary
  // item that is in neither bag list.
  if (player.GetStoredInt5() > 19) {
    auto coins = std::make_shared<ItemData>();
    coins->id = std::string(kCurrencyId);
    coins->shownName = std::string(kCurrencyName);
    coins->gradeText = std::string(kCurrencyGrade);
    coins->count = CurrencyUnits(player.GetStoredInt5());
    candidates.push_back(std::move(coins));
  }
  if (const std::shared_ptr<Bag> bag = ctl->GetHeroBag()) {
    candidates.insert(candidates.end(), bag->otherItems.begin(), bag->otherItems.end());
    candidates.insert(candidates.end(), bag->consumables.begin(), bag->consumables.end());
  }
  for (const auto& item : candidates) {
    if (!item) continue;
    const bool currency = item->id == kCurrencyId;
    // The coin entry has no category and passes by its id alone. Items marked noTrain are held
    // back here, though the unit list does not test that mark.
    if (!currency && (item->noTrain || item->category.empty() || kinds.find(item->category) == std::string::npos))
      continue;
    AddRow(item, true, index);
  }
}

// With 25 items, ratio 0.5 and grade 2, the value per item is (int)(0.5 × 60) + 1 = 31, and
// batches of 10, 10 and 5 add up to 775. The + 1 keeps a graded gift worth 1 per item even at a
// full meter.
int SongLayout::UnitGiftTotal(int n, float meterRatio, const std::string& gradeText) {
  static constexpr int kFactors[5] = {0, 20, 60, 120, 200};
  const int grade = GradeNumber(gradeText);
  int total = 0;
  while (n > 0) {
    const int g = std::min(n, 10);
    if (grade > 0) total += g * (trunc::ToInt((1.0f - meterRatio) * static_cast<float>(kFactors[grade])) + 1);
    n = n > 10 ? n - 10 : 0;
  }
  return total;
}

void SongLayout::TakeFromBag(const std::shared_ptr<ItemData>& item, int n) {
  GameCtl* ctl = gameCtlN.Get();
  const std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  if (!bag) return;
  if (Holds(bag->consumables, item)) {
    bag->RemoveCountList2(item, n);
  } else if (Holds(bag->otherItems, item)) {
    bag->RemoveCountList5(item, n);
  } else {
    // An item in neither list still has its own count lowered, because UpdateRow decides from that
    // amount whether the row stays.
    item->count -= n;
  }
}

void SongLayout::UpdateRow(const std::shared_ptr<ItemData>& item) {
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->item != item) continue;
    engine::Object* row = it->row.Get();
    if (item->GetStoredInt2() > 0) {
      SetText(row, Rows::kDescLabel, std::to_string(item->GetStoredInt2()));
    } else {
      if (row != nullptr) {
        // The row leaves the container before it is destroyed, so contentTr no longer counts it as
        // a child.
        row->SetParent(nullptr);
        engine::Object::Destroy(row);
      }
      // Erasing invalidates the iterator, which is why the function returns right after the first
      // match and does not go on with the loop.
      rows.erase(it);
    }
    return;
  }
}

void SongLayout::Tip(const std::string& text) const {
  if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void SongLayout::GiveToUnit(int n, const std::shared_ptr<ItemData>& item) {
  GameCtl* ctl = gameCtlN.Get();
  UnitData* unit = giftUnit.get();
  if (ctl == nullptr || unit == nullptr || !item || n < 1) return;
  // Read once: the meter does not move between batches. A unit without a meter counts as full.
  const float r = unit->GetStoredInt23() > 0 ? unit->GetMeterRatio() : 1.0f;
  const int total = UnitGiftTotal(n, r, item->gradeText);
  // The total is halved after the multiplier and truncated once: 775 at a multiplier of 1 gives
  // 387.
  const int e = trunc::ToInt(GetGiftMultiplier() * static_cast<float>(total) * 0.5f);
  const std::shared_ptr<UnitData> hero = ctl->GetPlayerUnit();
  unit->AddMeter(hero ? hero->sex : 0, e);
  // Read after AddMeter, so the tip shows the new meter. A maximum of 0 is shown as 0 percent
  // instead of dividing by it.
  const int max = unit->GetStoredInt23();
  const double percent = max > 0 ? static_cast<double>(unit->GetStoredInt22()) / max * 100.0 : 0.0;
  Tip(Utils::FormatPlaces(kUnitTipFormat,
                          {std::to_string(e), std::to_string(unit->GetStoredInt22()), Utils::FormatFixed(percent, 1)}) +
      std::string(kUnitTipClose));
  TakeFromBag(item, n);
  UpdateRow(item);
}

// Coins give a flat 20 per unit whatever the level. Graded gifts lose value as the level rises:
// grade 3 at level 65 has l = 0.5, so (1 − 0.125) × 40 = 35 each and 350 for ten. With l held at
// 0.98, from level 128 on, grades 1 and 2 truncate to 0 while grades 3 and 4 still give 2 and 6.
int SongLayout::RecordBatchExp(int g, int level, const std::string& gradeText) {
  if (gradeText == kCurrencyGrade) return g * 20;
  const double l = std::min(static_cast<double>(level) / 130.0, 0.98);
  switch (GradeNumber(gradeText)) {
    case 1:
      return g * trunc::ToInt((1.0 - l * l) * 10.0);
    case 2:
      return g * trunc::ToInt((1.0 - l * l) * 20.0);
    case 3:
      return g * trunc::ToInt((1.0 - l * l * l) * 40.0);
    case 4:
      return g * trunc::ToInt((1.0 - l * l * l * l) * 80.0);
    default:
      return 0;
  }
}

// Three of the rolls have a ceiling, and once the stored value reaches it the roll turns into an
// attack or hit bonus, so the level is not wasted. The returned line names the bonus really
// applied and ends with a separator, ready to be joined to the next.
std::string SongLayout::ApplyBonusRoll(SkillSlotData& record, int roll) {
  const std::string sep(kLineSeparator);
  const std::string atkLine = std::string(kAtkText) + "5" + sep;
  const std::string hitLine = std::string(kHitText) + "3" + sep;
  switch (roll) {
    case 0:
      record.AddSkillValueH(5);
      return atkLine;
    case 1:
      record.AddSkillValueJ(3);
      return hitLine;
    case 2:
      if (record.GetStoredInt6() >= 30) {
        record.AddSkillValueH(5);
        return atkLine;
      }
      record.AddSkillValueI(1);
      return std::string(kCrtText) + "1" + std::string(kPercentClose);
    case 3:
      if (record.GetStoredInt8() >= 30) {
        record.AddSkillValueJ(3);
        return hitLine;
      }
      record.AddSkillValueK(1);
      return std::string(kSuckText) + "1" + std::string(kPercentClose);
    case 4:
      if (record.GetSkillValue() >= 6000) {
        record.AddSkillValueJ(3);
        return hitLine;
      }
      record.AddSkillValueL(1);
      return std::string(kPieText) + std::to_string(SkillSlotData::kPierceStep) + sep;
    default:
      return {};
  }
}

void SongLayout::GiveToRecord(int n, const std::shared_ptr<ItemData>& item, int index) {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr || !ctl->playerData || !item || n < 1) return;
  PlayerData& player = *ctl->playerData;
  if (index < 0 || index >= static_cast<int>(player.skillSlots.size()) || !player.skillSlots[index]) return;
  SkillSlotData& record = *player.skillSlots[static_cast<size_t>(index)];
  const int chosen = n;
  const int cap = player.GetStoredInt19();
  int used = 0, sum = 0, levels = 0;
  // The limit is tested after each batch: the list offers no gift to a record at its limit.
  while (n > 0) {
    const int g = std::min(n, 10);
    // The level is read again for each batch, so levels gained in one batch lower the worth of the
    // next.
    const int c = RecordBatchExp(g, record.GetSkillLevel(), item->gradeText);
    levels += record.AddSkillExp(c);
    used += g;
    sum += c;
    n = n > 10 ? n - 10 : 0;
    // Stops between batches, never inside one: if 35 are chosen and the second batch reaches the
    // limit, used is 20 and the other 15 are not charged.
    if (record.GetSkillLevel() >= cap) break;
  }
  Tip(Utils::FormatPlaces(kRecordTipFormat, {record.slotName, std::to_string(sum + 34 * used),
                                             std::to_string(record.GetSkillLevel()), record.GetSkillProgressText()}));
  if (levels > 0) {
    std::string lines;
    // One roll per level gained; the lines are gathered so that several levels share a single tip.
    for (int i = 0; i < levels; ++i) lines += ApplyBonusRoll(record, Utils::RandomInt(0, 5));
    Tip(std::string(kLevelsTipLead) + std::to_string(levels) + std::string(kLineSeparator) + lines);
  }
  if (item->id == kCurrencyId) {
    player.AddStoredInt5Logged(-kCoinsPerUnit * used, true);
    // Worked out from the remaining coins, not by subtraction, because the count is capped: with
    // 30000 coins, giving 100 units leaves 28000, and the entry still shows 1000.
    item->count = CurrencyUnits(player.GetStoredInt5());
  } else {
    TakeFromBag(item, used);
  }
  UpdateRow(item);
  // The items left over were never taken from the bag, so only the message is needed here.
  if (used < chosen && ctl->tipLayout) {
    ctl->tipLayout->QueueTipCallback(
        std::string(kGiveBackLead) + std::to_string(chosen - used) + std::string(kGiveBackClose), nullptr);
  }
  if (record.GetSkillLevel() >= cap) Hide();
  // Posted and saved last, when the experience, bonuses and payment are all in place, so neither
  // sees a half-finished gift.
  MsgCenter::GetInstance().Post(MsgCenter::Type::JL_Open, true);
  ctl->RequestSave();
}

}  // namespace game
