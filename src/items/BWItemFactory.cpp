/*
 * Creates treasures from a name and a requested grade, and picks the treasure a unit carries.
 * CreateForUnit chooses the name and grade from the unit's sect, CreateByName turns them into an
 * item with its effect values and description, and the affixes are rolled last. The name table and
 * the random pool are filled once in the constructor from the same name list, so the keys the
 * factory picks for itself are always found.
 */
#include "items/BWItemFactory.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

// Name keys by kind, in kind order.
// The six sect treasures carry their sects' names (M9, M12, M8, M10, M11, M13 in kind order).
constexpr std::array<const char*, kBWTypeCount> kNames = {"天山令", "神枪缨", "昆仑符", "霸刀令", "杨家虎符", "铁掌令",
                                                          "回春玉", "乾坤袋", "追魂铃", "紫檀扣", "闪电靴",   "风雷环",
                                                          "护心镜", "吸星珠", "龙涎佩", "龙纹符"};

// The pool for random treasures. ZTK and LZF are in neither this pool nor the sect table, so here
// they come only from a direct CreateByName call.
constexpr std::array<BWType, 8> kRandomKinds = {BWType::HXJ,  BWType::QKD,  BWType::ZML, BWType::SDX,
                                                BWType::FLSH, BWType::HQHW, BWType::XQG, BWType::KYYP};

constexpr const char* kSectFormat = "本门武学等级+%d";
constexpr const char* kJxfHighFormat = "本门武学等级+%d，全部武学等级+1";
constexpr const char* kLzfText = "传说中的龙纹符，持有者气运加身";

struct SectTreasure {
  std::string_view sectKey;
  BWType kind;
};
// Searched in both directions: from sect to kind in SectTreasureKey, and from kind back to sect in
// CreateByName.
constexpr std::array<SectTreasure, 6> kSectTreasures = {{{place::kM9, BWType::HWF},
                                                         {place::kM12, BWType::LXF},
                                                         {place::kM10, BWType::YJF},
                                                         {place::kM11, BWType::JXF},
                                                         {place::kM13, BWType::BLF},
                                                         {place::kM8, BWType::FYF}}};

// Formats may hold up to two %d; a format with one ignores the second number. Text beyond 159
// bytes is cut off.
std::string Fill(const char* format, int a, int b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Relies on the enum placing the sect treasures first, with BLF as the last of them.
bool IsSectTreasure(BWType kind) { return static_cast<int>(kind) <= static_cast<int>(BWType::BLF); }

}  // namespace

BWItemFactory::BWItemFactory() {
  for (int k = 0; k < kBWTypeCount; ++k) nameTable[kNames[static_cast<size_t>(k)]] = static_cast<BWType>(k);
  for (const BWType kind : kRandomKinds) randomKeys.emplace_back(kNames[static_cast<size_t>(kind)]);
}

BWItemFactory& BWItemFactory::GetInstance() {
  static BWItemFactory factory;
  return factory;
}

std::string BWItemFactory::GetNameOfKind(BWType kind) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kBWTypeCount ? kNames[static_cast<size_t>(k)] : kUnknownKindText;
}

std::optional<std::string> BWItemFactory::SectTreasureKey(const std::string& sectKey) {
  for (const SectTreasure& t : kSectTreasures) {
    if (sectKey == t.sectKey) return GetNameOfKind(t.kind);
  }
  return std::nullopt;
}

std::shared_ptr<BWItem> BWItemFactory::CreateByName(const std::string& nameKey, int requested) const {
  const auto it = nameTable.find(nameKey);
  // An unknown name yields null, which callers passing a name from elsewhere must handle.
  if (it == nameTable.end()) return nullptr;
  const BWType kind = it->second;
  // LZF is lowered before creation, so its forge count is that of grade 3 as well. Requested at
  // grade 4 it has 16 forges, while a sect treasure has 20.
  const int g1 = kind == BWType::LZF && requested >= 4 ? 3 : requested;
  // Caps the grade at 4 but sets no lower limit.
  auto item = BWItem::CreateWithGrade(std::min(g1, 4));
  item->bwName = nameKey;
  item->bwType = kind;
  // A sect treasure keeps the forges of grade 4 but acts at grade 3.
  if (IsSectTreasure(kind) && g1 >= 4) item->pj = 3;
  const int g = item->pj;
  if (IsSectTreasure(kind)) {
    for (const SectTreasure& t : kSectTreasures) {
      if (t.kind == kind) item->sectKey = std::string(t.sectKey);
    }
    item->sectSkillLv = g;
    // The same condition picks the description below; change both together, or the text and the
    // bonus disagree.
    if (kind == BWType::JXF && g >= 3) item->allSkillLv = 1;
    item->descText = Fill(kind == BWType::JXF && g >= 3 ? kJxfHighFormat : kSectFormat, g);
    return item;
  }
  switch (kind) {
    case BWType::HXJ:
      // The fraction is dropped: grades 1 to 4 give 1, 3, 4 and 6 charges.
      item->charges = static_cast<int>(static_cast<float>(g) * 1.5f);
      item->descText = Fill("每场战斗可回复气血%d次", item->charges);
      break;
    case BWType::QKD:
      item->charges = 3;
      item->effectParam = 10 * g + 5;
      item->descText = Fill("受到异常时%d%%转移给他人，每场%d次", item->effectParam, item->charges);
      break;
    case BWType::ZML:
      item->effectParam = g;
      item->descText = Fill("攻击时追加%d层追魂", item->effectParam);
      break;
    // Has a grade and forges, but no effect value or description is set.
    case BWType::ZTK:
      break;
    case BWType::SDX:
      item->hitStep = 10 * g;
      item->descText = Fill("每次被击中，闪避提升%d", item->hitStep);
      break;
    case BWType::FLSH:
      item->charges = 10;
      item->effectParam = g;
      item->descText = Fill("攻击附带%d层风雷，每场%d次", item->effectParam, item->charges);
      break;
    case BWType::HQHW:
      item->charges = 1;
      // Adding 0.5 rounds the product to the nearest whole number: grades 1 to 4 give 2, 3, 5 and
      // 6 rounds.
      item->effectParam = static_cast<int>(1.5f * static_cast<float>(g) + 0.5f);
      item->descText = Fill("濒死时护住心脉%d回合", item->effectParam);
      break;
    case BWType::XQG:
      item->charges = 1;
      // A higher grade shortens the interval and raises the share: grade 1 gives 10 rounds and 7%,
      // grade 4 gives 4 rounds and 16%.
      item->effectParam = 12 - 2 * g;
      item->effectParam2 = 3 * g + 4;
      item->descText = Fill("每%d回合吸取敌人%d%%内力", item->effectParam, item->effectParam2);
      break;
    case BWType::KYYP:
      // The pool grows from 12 at grade 1 to 30 at grade 4, while effectParam falls from 20 to 11.
      item->poolMax = 6 * g + 6;
      item->effectParam = 23 - 3 * g;
      item->descText = Fill("每场战斗可抵挡%d点伤害", item->poolMax);
      break;
    case BWType::LZF:
      item->descText = kLzfText;
      break;
    default:
      break;
  }
  return item;
}

std::shared_ptr<BWItem> BWItemFactory::CreateForUnit(GameCtl* gameCtl, const UnitData& unit, int level,
                                                     engine::Random& rng) const {
  if (unit.menPai.empty()) return nullptr;
  // Tested before the sect lookup, as this value asks for a random treasure and takes its grade
  // from the player, not from level.
  if (unit.menPai == kRandomTreasureSect) {
    // Without a controller or player data this is 0, which gives grade 1 and an affix factor of 0.
    const int p = gameCtl != nullptr && gameCtl->playerData ? gameCtl->playerData->GetNumberText78() : 0;
    // The bound 8 is the length of kRandomKinds and has to change with it.
    const std::string& key = randomKeys[static_cast<size_t>(rng.Next(0, 8))];
    // One grade for every 20 points: 0 to 19 gives grade 1, and 60 or more gives grade 4, where
    // CreateByName caps it.
    auto item = CreateByName(key, p / 20 + 1);
    item->RollRandomAffixes(static_cast<float>(p) / 70.0f, rng);
    return item;
  }
  const std::optional<std::string> key = SectTreasureKey(unit.menPai);
  if (!key) return nullptr;
  // Two levels make a grade: levels 1 and 2 ask for grade 1, 5 and 6 for grade 3. From level 7 the
  // request is 4 or more, which leaves the grade at 3 but adds forges.
  auto item = CreateByName(*key, (level - 1) / 2 + 1);
  item->RollRandomAffixes(0.0f, rng);
  return item;
}

}  // namespace game
