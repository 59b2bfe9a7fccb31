/*
 * Builds the record of one battle visit: who fights on which side, what lies on the map and what
 * the place's tip says. Place construction resolves the city, seeds the record's own generator and
 * derives the tips from a table of city descriptions. Callers then append side groups, and since a
 * group's position is its side, the player's builder has to run before the enemies'. Several
 * fillers top a shared list up to a total, so what an earlier call put there counts. Some draw
 * from the global source and others from a generator passed in, which decides whether a draw
 * follows the battle's seed.
 */
#include "missions/BtlInfo.h"

#include <algorithm>
#include <utility>

#include "battle/BtlItemRules.h"
#include "core/GameCtl.h"
#include "data/EntryRecordText.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/MaterialItem.h"
#include "data/PlayerData.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// A city's description: enemies, common finds, rare finds. The enemies are also the city's
// offers ("遭遇" and the kind), so the tolls and encounters that only offers reach stand in
// the descriptions of the cities whose scenes answer them: 长安, 大理 and 济南 (kind C),
// 杭州, 兰州, 开封 and 岳阳 (kind D); so do the bandits and robbers the bandits' goal row
// counts (大理, 兰州, 岳阳). The rare finds are the sweep's: the seven top-grade goods of the
// categories a city's searches and finds draw. A scene's searches draw from the common finds
// only, so a few cities whose scenes offer a search of that category list one there too
// (长安, 襄阳, 大理, 兰州, 岳阳).
struct MissionRow {
  std::string_view key;
  // Position in kMissionRecords, used unchecked by the lookup, so it must stay within 0 to 18.
  int record;
};

// Rows refer to these texts by position: add new ones at the end, because an insertion in the
// middle shifts the description of every city behind it. Each text needs its two bars, or the
// later tips come out empty.
constexpr std::array<std::string_view, 19> kMissionRecords = {
    "tpl_山贼_dizi、tpl_流寇_dizi|馒头、金疮药|鎏金香炉、青花瓷瓶",
    "tpl_税吏_dizi、tpl_刀客_dizi|馒头、女儿红、青花瓷瓶|焦尾琴、兰亭帖",
    "tpl_水匪_dizi、tpl_掌柜_dizi|馒头、金疮药|陨铁、御膳点心",
    "tpl_剑客_dizi、tpl_镖师_dizi|金疮药、女儿红|驼峰宴、鎏金香炉",
    "tpl_刺客_dizi、tpl_剑客_dizi|馒头、铁剑|青花瓷瓶、焦尾琴",
    "tpl_仇家_dizi、tpl_货郎_dizi|馒头、金疮药|兰亭帖、陨铁",
    "tpl_枪手_dizi、tpl_守军_dizi|女儿红、馒头|御膳点心、驼峰宴",
    "tpl_弓手_dizi、tpl_守军_dizi|金疮药、馒头、兰亭帖|鎏金香炉、青花瓷瓶",
    "tpl_马贼_dizi、tpl_路霸_dizi、tpl_山贼_dizi|馒头、女儿红、鎏金香炉|焦尾琴、兰亭帖",
    "tpl_山贼_dizi、tpl_力士_dizi|金疮药、铁剑|陨铁、御膳点心",
    "tpl_魔教_dizi、tpl_乱兵_dizi、tpl_流寇_dizi|馒头、金疮药、陨铁|驼峰宴、鎏金香炉",
    "tpl_海盗_dizi、tpl_水匪_dizi|女儿红、馒头|青花瓷瓶、焦尾琴",
    "tpl_镖师_dizi、tpl_拳师_dizi|馒头、金疮药|兰亭帖、陨铁",
    "tpl_刺客_dizi、tpl_弓手_dizi|金疮药、女儿红|御膳点心、驼峰宴",
    "tpl_税丁_dizi、tpl_剑客_dizi|馒头、铁剑|鎏金香炉、青花瓷瓶",
    "tpl_守军_dizi、tpl_统领_dizi|女儿红、金疮药|焦尾琴、兰亭帖",
    "tpl_马贼_dizi、tpl_蛮兵_dizi|馒头、女儿红|陨铁、御膳点心",
    "tpl_倭寇_dizi、tpl_杀手_dizi、tpl_山贼_dizi|金疮药、馒头、焦尾琴|驼峰宴、鎏金香炉",
    "tpl_刀客_dizi、tpl_力士_dizi|馒头、金疮药|青花瓷瓶、焦尾琴",
};

// 21 cities; two pairs share a record (twin towns of one region).
constexpr std::array<MissionRow, 21> kMissionKeys = {{
    {"洛阳", 0},  {"长安", 1},  {"开封", 2},  {"扬州", 3},  {"苏州", 4},  {"杭州", 5},  {"成都", 6},
    {"襄阳", 7},  {"大理", 8},  {"太原", 9},  {"兰州", 10}, {"泉州", 11}, {"金陵", 12}, {"武昌", 13},
    {"济南", 14}, {"幽州", 15}, {"凉州", 16}, {"岳阳", 17}, {"荆州", 18}, {"临安", 5},  {"江陵", 18},
}};

}  // namespace

BtlInfo::BtlInfo(GameCtl* /*ctl*/) {}

BtlInfo::BtlInfo(GameCtl* ctl, std::string place, int index, Type battleKind)
    : placeName(std::move(place)), kind(battleKind), placeIndex(index) {
  // Reads placeName, not the parameter, which the initializer list has already moved from.
  if (placeIndex >= 0) cityInfo = CtyMgr::GetInstanceCty().GetOrCreateCity(placeIndex, placeName);
  gameCtl = ctl;
  // The fallback controller serves only to find the seed; gameCtl keeps what the caller passed,
  // even null.
  GameCtl* main = ctl != nullptr ? ctl : GameCtl::instance.Get();
  // Without player data the seed is 0, so such battles all start from the same random sequence.
  random.emplace(main != nullptr && main->playerData ? SeedFor(*main->playerData) : 0);
  FillPlaceTips();
}

// Leaves the three tips untouched when the place has no description.
void BtlInfo::FillPlaceTips() {
  // The place's description: enemies, common finds and rare finds, split at its bars.
  const std::string text = LookupMissionName(placeName);
  if (text.empty()) return;
  std::array<std::string, 3> parts;
  // For "a、b|c|d" the cuts give "a、b", "c" and "d". With fewer bars the loop breaks early and the
  // remaining parts stay empty.
  for (size_t i = 0, from = 0; i < parts.size() && from <= text.size(); ++i) {
    const size_t cut = text.find('|', from);
    parts[i] = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  std::string enemies;
  // Each enemy key is turned into its shown name on its own and the list is joined again. The step
  // past the separator uses its size in bytes, as the character takes several in UTF-8.
  for (size_t from = 0; from < parts[0].size();) {
    size_t cut = parts[0].find(kTipEnemySeparator, from);
    if (cut == std::string::npos) cut = parts[0].size();
    if (!enemies.empty()) enemies += kTipEnemySeparator;
    enemies += PersonFactory::ShownName(std::string_view(parts[0]).substr(from, cut - from));
    from = cut + kTipEnemySeparator.size();
  }
  tipText1 = std::string(kTipCommonHead) + parts[1] + "\n";
  tipText2 = std::string(kTipRareHead) + parts[2] + "\n";
  tipText3 = std::string(kTipEnemyHead) + enemies;
}

BtlInfo::~BtlInfo() = default;

std::shared_ptr<BtlInfo> BtlInfo::MakeBtlInfo(GameCtl* ctl, const std::string& place, int index, Type battleKind) {
  return std::make_shared<BtlInfo>(ctl, place, index, battleKind);
}

// With n = 107 the remainder is 7, twice is 14, and 196 is added to the base, the same as for n =
// 7. A negative remainder wraps when cast, but its square comes out right: -3 gives 36.
uint64_t BtlInfo::SeedFor(const PlayerData& player) {
  const int n = player.GetNumberText78();
  const uint32_t twice = static_cast<uint32_t>(2 * (n % 100));
  return static_cast<uint32_t>(static_cast<uint32_t>(player.rollBase) + twice * twice);
}

// Changes these three fields only; the city record, place index, generator and tips keep their
// earlier values.
void BtlInfo::Rebind(GameCtl* ctl, const std::string& place, Type battleKind) {
  gameCtl = ctl;
  placeName = place;
  kind = battleKind;
}

// ---- Virtual slots ----

std::string BtlInfo::GetTitle() { return {}; }

std::string BtlInfo::GetParamText() { return {}; }

void BtlInfo::AddOccupants(const KeyList& keys) { placeUnits->insert(placeUnits->end(), keys.begin(), keys.end()); }

// The count is a total, so a second call with the same count adds nothing. Drawing from the global
// source leaves the battle's own generator where it was.
void BtlInfo::FillRandomPicks(int count, bool allowed, const KeyList& pool) {
  if (!allowed || pool.empty()) return;
  engine::Random& global = engine::Random::Global();
  while (static_cast<int>(randomPicks.size()) < count) {
    randomPicks.push_back(pool[static_cast<size_t>(global.Next(0, static_cast<int>(pool.size())))]);
  }
}

// ---- Group builders ----

void BtlInfo::ApplySaveFlags(const PlayerData& player) {
  // A fresh list is made because fielding consumes it; the player's followerIds must not shrink
  // with it.
  auto group = std::make_shared<KeyList>(KeyList{std::string(kHeroKey)});
  if (player.followersJoin) group->insert(group->end(), player.followerIds.begin(), player.followerIds.end());
  groups.push_back(std::move(group));
}

void BtlInfo::BuildEnemyLists() { groups.push_back(std::make_shared<KeyList>(KeyList{std::string(kHeroKey)})); }

void BtlInfo::AddPlayerGroupWith(const PlayerData& player, bool withFollowers, const KeyList& keys) {
  auto group = std::make_shared<KeyList>(KeyList{std::string(kHeroKey)});
  group->insert(group->end(), keys.begin(), keys.end());
  if (withFollowers && player.followersJoin) {
    group->insert(group->end(), player.followerIds.begin(), player.followerIds.end());
  }
  groups.push_back(std::move(group));
}

// A limit below 3 gives the hero alone, not a group cut to that size.
void BtlInfo::AddLimitedPlayerGroup(const PlayerData& player, int limit, engine::Random* generator) {
  auto group = std::make_shared<KeyList>(KeyList{std::string(kHeroKey)});
  if (limit >= 3 && !player.followerIds.empty()) {
    group->insert(group->end(), player.followerIds.begin(), player.followerIds.end());
    engine::Random& rng = generator != nullptr ? *generator : engine::Random::Global();
    // With limit 3 and four followers the list holds 5 keys, so two are erased, at an index from 1
    // to 4 and then from 1 to 3. Starting at 1 protects the hero, and the survivors keep their
    // order.
    while (static_cast<int>(group->size()) > limit) {
      group->erase(group->begin() + rng.Next(1, static_cast<int>(group->size())));
    }
  }
  groups.push_back(std::move(group));
}

// Copies the keys, so consuming the group leaves the caller's list intact.
void BtlInfo::AddEnemyGroup(const KeyList& keys) { groups.push_back(std::make_shared<KeyList>(keys)); }

void BtlInfo::AddGroupFromSpecs(const KeyList& specs) {
  auto group = std::make_shared<KeyList>();
  for (const std::string& spec : specs) {
    const size_t mark = spec.find(kCountMarker);
    if (mark == std::string::npos) {
      group->push_back(spec);
      continue;
    }
    const std::string key = spec.substr(0, mark);
    // For "b|3" the text behind the marker is "3"; unparsable text falls back to 0.
    const int count = EntryRecordText::ParseWholeOr(std::string_view(spec).substr(mark + kCountMarker.size()), 0);
    for (int i = 0; i < count; ++i) group->push_back(key);
  }
  // The group is appended even when it came out empty, so the indexes of later sides do not shift.
  groups.push_back(std::move(group));
}

// ---- Random fillers ----

void BtlInfo::AddRandomPicks(engine::Random& generator, int count, KeyList& list, const KeyList& pool) {
  if (pool.empty()) return;
  for (int i = 0; i < count; ++i) {
    list.push_back(pool[static_cast<size_t>(generator.Next(0, static_cast<int>(pool.size())))]);
  }
}

// Distinct means by position in the pool: a key listed twice there can be drawn twice, and keys
// already in the list are not excluded. With one key present and a count of 3, two are drawn.
void BtlInfo::AddDistinctPicks(engine::Random& generator, int count, KeyList& list, const KeyList& pool) {
  KeyList scratch = pool;
  while (static_cast<int>(list.size()) < count && !scratch.empty()) {
    const auto at = scratch.begin() + generator.Next(0, static_cast<int>(scratch.size()));
    list.push_back(*at);
    // Erased only after the copy, since erasing invalidates the iterator.
    scratch.erase(at);
  }
}

// ---- Spread items ----

void BtlInfo::SetSpreadItems(int target, KeyList pool) {
  spreadTarget = target;
  spreadPool = std::move(pool);
  FillSpreadItems();
}

// Items already spread are kept, even beyond a smaller target. Each new item costs two global
// draws, first the id and then the group text.
void BtlInfo::FillSpreadItems() {
  if (spreadPool.empty()) return;
  engine::Random& global = engine::Random::Global();
  while (static_cast<int>(spreadItems.size()) < spreadTarget) {
    const std::string& id = spreadPool[static_cast<size_t>(global.Next(0, static_cast<int>(spreadPool.size())))];
    auto item = BtlItemRules::MakeItem(id);
    if (!item) return;  // an id the catalogue lacks would never fill the list
    item->category =
        std::string(kSpreadTags[static_cast<size_t>(global.Next(0, static_cast<int>(kSpreadTags.size())))]);
    spreadItems.push_back(std::move(item));
  }
}

void BtlInfo::FillSpreadMaterials(engine::Random& generator, int target, const KeyList& ids) {
  if (ids.empty()) return;
  while (static_cast<int>(spreadItems.size()) < target) {
    const std::string& id = ids[static_cast<size_t>(generator.Next(0, static_cast<int>(ids.size())))];
    auto item = BtlItemRules::MakeItem(id);
    // The cast also yields null for a null item, so an unknown id stops the filling too; otherwise
    // the loop might never reach its target.
    if (!std::dynamic_pointer_cast<MaterialItem>(item)) return;
    spreadItems.push_back(std::move(item));
  }
}

// Shares spreadItems with the other fillers, so the target counts their items: with 4 present and
// a target of 10, 6 are added.
void BtlInfo::FillSpreadResources(engine::Random& generator, int target) {
  while (static_cast<int>(spreadItems.size()) < target) {
    const std::string_view id =
        ItemIds::kResources[static_cast<size_t>(generator.Next(0, static_cast<int>(ItemIds::kResources.size())))];
    auto item = BtlItemRules::MakeItem(std::string(id));
    if (!item) return;
    spreadItems.push_back(std::move(item));
  }
}

// ---- Shop lists ----

void BtlInfo::AddShopWQ(const KeyList& names) { shopWQ.insert(shopWQ.end(), names.begin(), names.end()); }
void BtlInfo::AddShopJS(const KeyList& names) { shopJS.insert(shopJS.end(), names.begin(), names.end()); }
void BtlInfo::AddShopZZ(const KeyList& names) { shopZZ.insert(shopZZ.end(), names.begin(), names.end()); }
void BtlInfo::AddShopCY(const KeyList& names) { shopCY.insert(shopCY.end(), names.begin(), names.end()); }
void BtlInfo::AddShopZyj(const KeyList& names) { shopZyj.insert(shopZyj.end(), names.begin(), names.end()); }

// ---- Lookup ----

std::string BtlInfo::LookupMissionName(std::string_view key) {
  for (const MissionRow& row : kMissionKeys) {
    if (row.key == key) return std::string(kMissionRecords[static_cast<size_t>(row.record)]);
  }
  return {};
}

// The views point into string literals and stay valid for the whole run. Towns sharing a record
// are listed separately.
std::vector<std::string_view> BtlInfo::MissionNameKeys() {
  std::vector<std::string_view> keys;
  for (const MissionRow& row : kMissionKeys) keys.push_back(row.key);
  return keys;
}

// ---- Keys ----

std::string BtlInfo::GenericKey(std::string_view placeOrSect) {
  return std::string(kGenericPrefix) + std::string(placeOrSect) + std::string(kGenericSuffix);
}

// Looks for the suffix anywhere, so a counted spec such as "tpl_洛阳_dizi|3" is generic as well.
bool BtlInfo::IsGenericKey(std::string_view key) { return key.find(kGenericSuffix) != std::string_view::npos; }

}  // namespace game
