// PlayerData: entry records, state records, skill slots, one-shot flags and the set-up
// of a new game.

#include <algorithm>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/EntryRecordText.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SkillSlotData.h"
#include "data/SxCls.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "world/SectMgr.h"

namespace game {

namespace {

// Display of an entry record's note.
constexpr std::string_view kEntryTextDefault = "暂无线索";
// The dot does two jobs in GetEntryText: a note without one counts as having no clue to show, and
// the dots split the note into its parts.
constexpr std::string_view kEntryNoteMarker = ".";
constexpr std::string_view kEntryTextStart = "线索：";
constexpr std::string_view kEntryTextSeparator = " ";

// The index in kSlotKinds is the slot's position in skillSlotTexts, so moving a row gives stored
// experience to another weapon.
struct SlotKind {
  std::string_view name;
  SkillEnum kind;
};
// The six weapon slots by position.
constexpr SlotKind kSlotKinds[] = {
    {"剑术", SkillEnum::Jian},    {"刀法", SkillEnum::Dao},   {"枪法", SkillEnum::Qiang},
    {"拳掌", SkillEnum::ShouTao}, {"腕功", SkillEnum::HuWan}, {"弩术", SkillEnum::Nu},
};
constexpr int kWeaponClassCount = 6;  // jian, dao, qiang, st, qt, gong

// Placeholder slot text of a new game: only the number of texts matters.
constexpr std::string_view kSlotTextStart = "0";
constexpr std::string_view kSlotTextField = "|0";

// Field positions of an entry record: key, state, level, note.
constexpr size_t kEntryState = 1, kEntryLevel = 2, kEntryNote = 3;

// Adds a missing key and overwrites on any incoming state but reached, so a reached record can go
// back to locked. The result is true on every path and does not tell whether the table changed.
bool SetStateRecord(std::map<std::string, std::string>& table, const std::string& key, const std::string& record) {
  auto it = table.find(key);
  if (it == table.end()) {
    table.emplace(key, record);
    return true;
  }
  // State records have no key inside: field 0 is the state and field 1 the value.
  const EntryRecordText incoming(record);
  if (incoming.Field(0) != PlayerData::kRecordStateReached) {
    it->second = record;
    return true;
  }
  // A reached record of the same value leaves a stored one alone unless that is locked.
  const EntryRecordText stored(it->second);
  // Values are tested for equality, not order: a reached record with value 3 replaces a stored one
  // with value 5.
  if (stored.Field(0) != PlayerData::kRecordStateLocked && stored.Field(1) == incoming.Field(1)) {
    return true;
  }
  it->second = record;
  return true;
}

}  // namespace

// ---- Entry records ----

std::vector<std::string>::iterator PlayerData::FindEntry(std::string_view key) {
  // A linear search that stops at the first match, so with duplicate keys only the first record is
  // read or rewritten.
  return std::find_if(entryRecords.begin(), entryRecords.end(),
                      [key](const std::string& text) { return EntryRecordText(text).Key() == key; });
}

std::vector<std::string>::const_iterator PlayerData::FindEntry(std::string_view key) const {
  return std::find_if(entryRecords.begin(), entryRecords.end(),
                      [key](const std::string& text) { return EntryRecordText(text).Key() == key; });
}

void PlayerData::MarkEntriesChanged() const {
  // A record not yet tied to a controller has no task log to refresh.
  if (gameCtl != nullptr) gameCtl->MarkTaskLogStale();
}

int PlayerData::GetEntryCount(std::string_view key) const {
  const auto it = FindEntry(key);
  return it == entryRecords.end() ? 0 : EntryRecordText(*it).FieldInt(kEntryState, 0);
}

int PlayerData::GetEntryLevel(std::string_view key) const {
  const auto it = FindEntry(key);
  return it == entryRecords.end() ? 1 : EntryRecordText(*it).FieldInt(kEntryLevel, 1);
}

int PlayerData::SumEntryLevels() const {
  int sum = 0;
  // A record without a readable level adds 1, the same default as in GetEntryLevel: levels 2, 4
  // and an unreadable one sum to 7.
  for (const std::string& record : entryRecords) sum += EntryRecordText(record).FieldInt(kEntryLevel, 1);
  return sum;
}

// A note "a.b" gives the prefix followed by " a b"; a note of only "." gives the bare prefix, not
// the default text.
std::string PlayerData::GetEntryText(std::string_view key) const {
  const auto it = FindEntry(key);
  if (it == entryRecords.end()) return std::string(kEntryTextDefault);
  const EntryRecordText record(*it);
  if (!record.HasField(kEntryNote) || record.Field(kEntryNote).find(kEntryNoteMarker) == std::string::npos) {
    return std::string(kEntryTextDefault);
  }
  std::string out(kEntryTextStart);
  for (const std::string& part : EntryRecordText::Split(record.Field(kEntryNote), '.')) {
    if (part.empty()) continue;
    out += kEntryTextSeparator;
    out += part;
  }
  return out;
}

// Rebuilds the record with a new state field, which GetEntryCount reads back as the count. An
// unknown key is ignored, not added.
void PlayerData::SetEntryCount(std::string_view key, int number) {
  const auto it = FindEntry(key);
  if (it == entryRecords.end()) return;
  const EntryRecordText old(*it);
  EntryRecordText updated;
  updated.Append(old.Key());
  updated.Append(std::to_string(number));
  updated.Append(old.Field(kEntryLevel));
  // Appended only if present, so a record of three fields keeps three.
  if (old.HasField(kEntryNote)) updated.Append(old.Field(kEntryNote));
  *it = updated.ToText();
  MarkEntriesChanged();
}

// Replaces the whole note. One without a dot is stored, but GetEntryText still shows the default
// text for it.
void PlayerData::SetEntryNote(std::string_view key, std::string_view note) {
  const auto it = FindEntry(key);
  if (it == entryRecords.end()) return;
  const EntryRecordText old(*it);
  EntryRecordText updated;
  updated.Append(old.Key());
  updated.Append(old.Field(kEntryState));
  updated.Append(old.Field(kEntryLevel));
  updated.Append(std::string(note));
  *it = updated.ToText();
  MarkEntriesChanged();
}

// Integer division, with the guard keeping zero out of the divisor: level 1 costs 2500, level 3
// costs 666 + 500 = 1166.
int PlayerData::GetLocateCost(int level) { return level <= 0 ? 3000 : 2000 / level + 500; }

int PlayerData::GetEntryDefeatReward(int level) {
  const int n = level + 1;
  // The divisor is zero only at level -1; level 0 gives 3200 and level 2 gives 1200.
  return n == 0 ? 200 : 3000 / n + 200;
}

int PlayerData::GetEntryFinishReward(int level) {
  const int n = level + 1;
  return n == 0 ? 300 : 6000 / n + 300;
}

bool PlayerData::PayLocate(std::string_view key, std::string_view city, int cost) {
  // Tested before anything changes, so a refusal leaves both the balance and the tracked task as
  // they were. A balance equal to the cost is enough.
  if (GetStoredInt1() < cost) return false;
  AddStoredInt1Capped(-cost, true, true);
  trackedTaskText = std::string(key) + EntryRecordText::kSeparator + std::string(city);
  return true;
}

int PlayerData::CountActiveEntries() const {
  int n = 0;
  for (const std::string& text : entryRecords) {
    if (EntryRecordText(text).Field(kEntryState) != kEntryStateFinished) ++n;
  }
  return n;
}

// ---- State records ----

bool PlayerData::SetRecordIfNewer(const std::string& key, const std::string& record) {
  return SetStateRecord(recordsA, key, record);
}

// Same rule as SetRecordIfNewer on a separate table: one key may hold different records in the
// two.
bool PlayerData::SetRecordIfNewer2(const std::string& key, const std::string& record) {
  return SetStateRecord(recordsB, key, record);
}

// ---- Skill slots and flags ----

void PlayerData::BuildSkillSlots(bool newGame) {
  // One slot per text, so skillSlotTexts must be filled first. Slots are appended, so a second
  // call on the same record would double them.
  for (size_t p = 0; p < skillSlotTexts.size(); ++p) {
    auto slot = std::make_shared<SkillSlotData>(this);
    if (p < std::size(kSlotKinds)) {
      slot->slotName = std::string(kSlotKinds[p].name);
      slot->weaponKind = kSlotKinds[p].kind;
    }
    if (!newGame) {
      // experience|atk|hit|crt|suck|pie; missing or malformed fields stay 0.
      const EntryRecordText text(skillSlotTexts[p]);
      slot->exp = text.FieldInt(0, 0);
      for (int k = 0; k < kSxClsCount; ++k) {
        // Field 0 is the experience, hence the shift by one: "120|3|0|5" gives experience 120 and
        // bonuses 3, 0 and 5 for k = 0, 1 and 2.
        slot->SetBonusValue(k, text.FieldInt(static_cast<size_t>(k) + 1, 0));
      }
    }
    skillSlots.push_back(std::move(slot));
  }
}

// The reverse of BuildSkillSlots, run by ToSaveHashtable before it stores the texts. Slot order
// must be kept, because a text's position alone decides its weapon on loading.
void PlayerData::WriteSkillSlotTexts() {
  skillSlotTexts.clear();
  for (const auto& slot : skillSlots) {
    EntryRecordText text;
    text.Append(std::to_string(slot->exp));
    for (int k = 0; k < kSxClsCount; ++k) text.Append(std::to_string(slot->GetBonusValue(k)));
    skillSlotTexts.push_back(text.ToText());
  }
}

void PlayerData::SetFlagInArray(int i) {
  // An index out of range is ignored here and reads as unset in IsFlagSet.
  if (i >= 0 && i < kOnceFlagCount) onceFlags[static_cast<size_t>(i)] = 1;
}

bool PlayerData::IsFlagSet(int i) const {
  // Loading copies flag numbers unchanged, so a stored value other than 1 counts as unset.
  return i >= 0 && i < kOnceFlagCount && onceFlags[static_cast<size_t>(i)] == 1;
}

// ---- New game ----

void PlayerData::StartNewGame(GameCtl* controller) {
  if (controller != nullptr) {
    gameCtl = controller;
    // Must come before rollBase is worked out below, which uses the length of this id.
    ownerUserId = controller->us;
  }
  engine::Random& rng = engine::Random::Global();
  // Loading draws this index again only when the saved one is -1.
  namePoolIndex = rng.Next(0, 3);
  // The sects live in the shared manager, not in this record, so the reset reaches beyond this
  // object.
  SectMgr::GetInstanceSect().ResetSects();
  progress = std::make_shared<ProgressCounters>();
  // A CharCount of 5 adds 60 to the random part.
  rollBase = rng.Next(1, 1000) + 12 * Utils::CharCount(ownerUserId);
  for (int i = 0; i < kWeaponClassCount; ++i) {
    std::string text(kSlotTextStart);
    // One field per bonus after the experience, the same layout that WriteSkillSlotTexts produces.
    for (int k = 0; k < kSxClsCount; ++k) text += kSlotTextField;
    skillSlotTexts.push_back(std::move(text));
  }
  // Runs last because it makes one slot for each text pushed above; true keeps it from parsing the
  // placeholders.
  BuildSkillSlots(true);
}

}  // namespace game
