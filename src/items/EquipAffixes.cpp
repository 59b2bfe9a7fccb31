/*
 * Rolls affixes for a piece once, keeps them on its item record, and adds up affix records for a
 * stat table. AddRolled creates the pieces, gives each a generator of its own and passes it
 * through Roll before it enters the bag; Forge later works on the record Roll left. WithCarried
 * and WithTreasure hand back an input as it is when there is nothing to add, and otherwise let
 * Summed write to a copy.
 */
#include "items/EquipAffixes.h"

#include <algorithm>
#include <vector>

#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/PlayerData.h"
#include "engine/Random.h"
#include "items/ItemDb.h"

namespace game::EquipAffixes {

bool Takes(const ItemData& record) {
  if (dynamic_cast<const GoodsItem*>(&record) != nullptr) return true;
  // An EquipItemExtra also passes the cast to EquipItem, so the last cast is what keeps it out.
  return dynamic_cast<const EquipItem*>(&record) != nullptr && dynamic_cast<const EquipItemExtra*>(&record) == nullptr;
}

void Roll(ItemData& record, engine::Random& rng) {
  if (record.affixRecord || !Takes(record)) return;
  // A grade outside 1 to 4 is pulled to the nearer end: 0 rolls as 1, 7 as 4.
  auto affixes = BWItem::CreateWithGrade(std::clamp(record.grade, 1, 4));
  affixes->RollAffixes(rng);
  record.affixRecord = std::move(affixes);
}

uint32_t SeedFor(std::string_view itemId, int64_t a, int64_t b) {
  // FNV-1a over the id and the two numbers.
  uint32_t h = 2166136261u;
  auto mix = [&h](unsigned char c) {
    h ^= c;
    h *= 16777619u;
  };
  for (const char c : itemId) mix(static_cast<unsigned char>(c));
  // Each number gives eight bytes, lowest first, so 258 feeds 2, 1 and six zeros. Shifting the
  // unsigned form gives the same bytes on any byte order.
  for (const int64_t v : {a, b})
    for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
  return h;
}

uint32_t SeedFor(std::string_view itemId, const Bag& bag) {
  int64_t held = 0;
  for (const ItemList* list : {&bag.carriedItems, &bag.spareItems, &bag.consumables, &bag.otherItems})
    for (const auto& record : *list)
      if (record) held = held * 31 + record->count + 1;
  const int64_t owner =
      bag.owner != nullptr ? static_cast<int64_t>(bag.owner->saveCount) * 1000003 + bag.owner->resYl : 0;
  return SeedFor(itemId, held, owner);
}

std::shared_ptr<ItemData> AddRolled(Bag& bag, const std::string& itemId, int n, uint32_t seed) {
  std::shared_ptr<ItemData> probe = ItemDb::GetInstanceItemDb().CreateItem(itemId);
  // An unknown id takes this path too, with the whole count in one call.
  if (!probe || !Takes(*probe)) return bag.AddItemById(itemId, n);
  std::shared_ptr<ItemData> last;
  for (int i = 0; i < n; ++i) {
    // The probe becomes the first piece. With n at 0 or below the loop is skipped and the result
    // is null.
    std::shared_ptr<ItemData> piece = i == 0 ? probe : ItemDb::GetInstanceItemDb().CreateItem(itemId);
    engine::Random rng(seed + static_cast<uint32_t>(i));
    Roll(*piece, rng);
    last = bag.AddItemToBag(piece, 1);
  }
  return last;
}

std::string Forge(ItemData& record, GameCtl* gameCtl) {
  if (!record.affixRecord || record.affixRecord->dzCount < 1) return "";
  return record.affixRecord->ForgeOnce(gameCtl);
}

namespace {

// A copy of the special fields of `fields` with the summed values of the list, and the
// affix kinds of the list in order, each once.
std::shared_ptr<BWItem> Summed(const BWItem& fields, const std::vector<std::shared_ptr<BWItem>>& list) {
  auto sum = std::make_shared<BWItem>(fields);
  sum->SumEquipped(list);
  // The copy starts with its own kinds. In WithTreasure that is the treasure, so without clearing
  // them its kinds would precede the table's.
  sum->affixes.clear();
  for (const auto& item : list)
    for (const BWItemType kind : item->affixes)
      if (std::find(sum->affixes.begin(), sum->affixes.end(), kind) == sum->affixes.end()) sum->affixes.push_back(kind);
  return sum;
}

}  // namespace

std::shared_ptr<BWItem> WithCarried(const std::shared_ptr<BWItem>& table, const Bag* bag) {
  if (!table || bag == nullptr) return table;
  std::vector<std::shared_ptr<BWItem>> list{table};
  for (const auto& record : bag->carriedItems)
    if (record && record->affixRecord) list.push_back(record->affixRecord);
  // The table is always the first element, so a size of 1 means that no carried record has
  // affixes.
  if (list.size() == 1) return table;
  return Summed(*table, list);
}

std::shared_ptr<BWItem> WithTreasure(const std::shared_ptr<BWItem>& table, const std::shared_ptr<BWItem>& treasure) {
  if (!treasure) return table;
  if (!table) return treasure;
  return Summed(*treasure, {table, treasure});
}

}  // namespace game::EquipAffixes
