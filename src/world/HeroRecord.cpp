/*
 * Packs the player's hero into an enciphered JSON text and rebuilds a hero from such a text. The
 * nested members (hero, followers, masteries) are themselves JSON texts inside the outer object,
 * so writing serializes twice and reading parses twice. Reading fills a PlayerData of its own,
 * apart from the running game's, and holds the numbers to bounds before the record is handed out.
 * Missing optional members are tolerated, while a malformed one makes the whole record fail.
 */
#include "world/HeroRecord.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/StringCipher.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/PlayerData.h"
#include "data/SkillSlotData.h"
#include "data/UnitData.h"
#include "engine/Prefs.h"
#include "skills/Skill.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// A mastery row is the experience followed by these five bonus values, in this order; writer and
// reader both loop over this count.
constexpr int kMasteryValues = 5;  // atk, hit, crt, suck, pie

struct MasteryKind {
  const char* name;
  SkillEnum kind;
};
// The same names and kinds as the player's own mastery slots, by row.
constexpr MasteryKind kMasteryKinds[] = {
    {"剑术", SkillEnum::Jian},    {"刀法", SkillEnum::Dao},   {"枪法", SkillEnum::Qiang},
    {"拳掌", SkillEnum::ShouTao}, {"腕功", SkillEnum::HuWan}, {"弩术", SkillEnum::Nu},
};

// A member holding JSON text: none when absent or the empty text, else the parsed value.
std::optional<Json> NestedText(const Json& obj, const char* key) {
  if (!obj.contains(key)) return std::nullopt;
  const std::string text = Utils::ToStringOr(obj, key, HeroRecord::kEmptyText);
  if (text == HeroRecord::kEmptyText) return std::nullopt;
  Json value = OutsideJson::ParseStored(text);
  // Present but broken text is an error, unlike an absent member, and ends the whole read.
  if (value.is_discarded()) throw InvalidValueError("hero record member is not JSON");
  return value;
}

std::vector<std::string> TextArray(const Json& value, size_t limit) {
  if (!value.is_array()) throw InvalidValueError("hero record member is not a list");
  std::vector<std::string> out;
  for (const Json& v : value) {
    // The type check comes before the limit, so with a limit of 8 a number in tenth place still
    // rejects the list, while a tenth text is just dropped.
    if (!v.is_string()) throw InvalidValueError("hero record list holds a non-text");
    if (out.size() < limit) out.push_back(v.get<std::string>());
  }
  return out;
}

// "120|3|0" gives "120", "3", "0". An empty row still gives one empty part, so callers may use the
// first part without a check.
std::vector<std::string> SplitRow(const std::string& row) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t at = row.find(HeroRecord::kMasterySep, from);
    parts.push_back(row.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

// Another player's hero stays within what our own units can reach.
void ClampHero(UnitData& hero) {
  hero.exp = std::clamp(hero.exp, 0, (UnitData::kLevelMax - 1) * UnitData::expPerLevel);
  for (int* stat : {&hero.hpPoints, &hero.atkPoints, &hero.defPoints, &hero.spdPoints, &hero.nlPoints}) {
    *stat = Utils::ClampMoney(*stat);
  }
  hero.wuXing = std::clamp(hero.wuXing, 0, UnitData::kWuXingCap);
  for (int* apt : {&hero.profJian, &hero.profDao, &hero.profQiang, &hero.profNu, &hero.profShouTao, &hero.profHuWan,
                   &hero.profAq}) {
    *apt = Utils::ClampMoney(*apt);
  }
  for (const SkillList* list :
       {&hero.zsSkills, &hero.sxfSkills, &hero.allZsSkills, &hero.allSxfSkills, &hero.zySkills}) {
    for (const auto& skill : *list) {
      // Only lowers: a skill at or below the bound keeps its exact experience.
      if (skill && skill->GetLevel() > HeroRecord::kMaxSkillLevel) skill->SetExpForLevel(HeroRecord::kMaxSkillLevel);
    }
  }
}

std::shared_ptr<HeroRecord> Read(const std::string& text, int rankNumber) {
  const std::optional<std::string> plain = StringCipher::DecryptText(text, StringCipher::DefaultKey());
  if (!plain) return nullptr;
  const Json obj = OutsideJson::ParseStored(*plain);
  // Text that failed to parse is not an object either, so this check covers it too.
  if (!obj.is_object() || !obj.contains(HeroRecord::kHeroKey)) return nullptr;

  auto record = std::make_shared<HeroRecord>();
  // The hero and the mastery slots are given this object's raw address; the record's shared
  // pointer must keep it alive as long as they are used.
  record->player = std::make_shared<PlayerData>();
  PlayerData& player = *record->player;

  // A missing or zero value becomes 1, and 9999 becomes 500.
  record->scalingValue = std::clamp(Utils::ParseIntOr(obj, HeroRecord::kScalingKey, 0), 1, HeroRecord::kMaxScaling);
  // The call takes a difference, not the target: with 1 stored and 40 wanted it passes 39.
  player.AddStoredIntI(record->scalingValue - player.GetStoredInt27());

  if (const auto rows = NestedText(obj, HeroRecord::kMasteryKey)) {
    record->masteryRows = TextArray(*rows, HeroRecord::kMaxMasteryRows);
    std::vector<std::shared_ptr<SkillSlotData>> slots;
    for (size_t i = 0; i < record->masteryRows.size(); ++i) {
      auto slot = std::make_shared<SkillSlotData>(&player);
      // Up to eight rows are accepted but only six kinds are named, so a seventh or eighth row
      // keeps the slot's default name and kind.
      if (i < std::size(kMasteryKinds)) {
        slot->slotName = kMasteryKinds[i].name;
        slot->weaponKind = kMasteryKinds[i].kind;
      }
      const std::vector<std::string> fields = SplitRow(record->masteryRows[i]);
      slot->exp = Utils::ParseIntText(fields[0]);
      for (int k = 0; k < kMasteryValues; ++k) {
        const size_t at = static_cast<size_t>(k) + 1;
        // Missing fields become 0 and surplus ones are ignored: "120|3" gives experience 120, a
        // first bonus of 3 and four zeros.
        slot->SetBonusValue(k, at < fields.size() ? Utils::ParseIntText(fields[at]) : 0);
      }
      slots.push_back(std::move(slot));
    }
    player.skillSlots = std::move(slots);
  }

  record->nickname = Utils::ToStringOr(obj, HeroRecord::kNicknameKey, "");

  const std::optional<Json> heroTable = NestedText(obj, HeroRecord::kHeroKey);
  if (!heroTable || !heroTable->is_object()) return nullptr;
  record->hero = UnitData::LoadUnitFromHashtable(&player, *heroTable, true);
  if (!record->hero) return nullptr;
  ClampHero(*record->hero);
  player.hero = record->hero;

  if (const auto followers = NestedText(obj, HeroRecord::kFollowersKey)) {
    for (const std::string& id : TextArray(*followers, SIZE_MAX)) {
      // Counts accepted ids only, so ids missing from the person table are dropped without using
      // up one of the 64 places.
      if (record->followerIds.size() >= HeroRecord::kMaxFollowers) break;
      if (PersonTable::Find(id) != nullptr) record->followerIds.push_back(id);
    }
  }

  record->partyPower = std::max(0, Utils::ParseIntOr(obj, HeroRecord::kPowerKey, 0));
  // The rank comes from the caller; the number stored in the text is not read.
  record->rankNumber = rankNumber;
  return record;
}

}  // namespace

std::string HeroRecord::BuildHeroRecordText(GameCtl& gameCtl, int number) {
  return gameCtl.playerData ? BuildHeroRecordText(*gameCtl.playerData, number) : std::string();
}

std::string HeroRecord::BuildHeroRecordText(PlayerData& player, int number) {
  if (!player.hero) return "";
  Json obj = Json::object();
  obj[kNicknameKey] = engine::Prefs::Get().GetString(kNicknameSetting, "");
  // Stored as text rather than as a nested object, because NestedText expects a text member and
  // parses it again.
  obj[kHeroKey] = Utils::ToJson(player.hero->ToHashtable(true));
  Json followers = Json::array();
  for (const std::string& id : player.followerIds) followers.push_back(id);
  obj[kFollowersKey] = Utils::ToJson(followers);
  obj[kScalingKey] = player.GetStoredInt27();
  obj[kNumberKey] = number;
  int power = 0;
  PersonFactory& persons = PersonFactory::GetPersonFactory();
  for (const std::string& id : player.followerIds) {
    // An id for which no person can be made adds no power but stays in the follower list.
    if (auto person = persons.MakePerson(id, "", 0, -1)) power += person->GetCombatPower();
  }
  // The hero counts double: followers of 100 and 150 with a hero of 300 give 250 + 600 = 850.
  power += 2 * player.hero->GetCombatPower();
  obj[kPowerKey] = power;
  Json rows = Json::array();
  for (const auto& slot : player.skillSlots) {
    if (!slot) continue;
    std::string row = std::to_string(slot->exp);
    // Builds a row such as "120|3|0|0|1|2", which SplitRow takes apart again.
    for (int k = 0; k < kMasteryValues; ++k) row += kMasterySep + std::to_string(slot->GetBonusValue(k));
    rows.push_back(row);
  }
  obj[kMasteryKey] = Utils::ToJson(rows);
  // A failed encryption gives the same empty text as a player without a hero.
  return StringCipher::EncryptText(Utils::ToJson(obj), StringCipher::DefaultKey()).value_or("");
}

std::shared_ptr<HeroRecord> HeroRecord::HeroRecordFromJson(const std::string& text, int rankNumber) {
  // Another player's upload: any failure of it gives no record.
  try {
    return Read(text, rankNumber);
  } catch (const std::exception&) {
    // Gives callers one failure result, the same null that Read returns for a text without a
    // usable hero.
    return nullptr;
  }
}

}  // namespace game
