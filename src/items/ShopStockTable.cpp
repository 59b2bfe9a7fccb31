/*
 * Holds the fixed stock lists as constant tables and turns them into plain id lists on request.
 * Map nodes look a list up by type and level and keep their own copy, while FillStock works on the
 * single shared table: it replaces the current list, adds a random special item for some types,
 * and posts the result. The current list outlives the call, so what a pair without a list posts
 * depends on the calls before it.
 */
#include "items/ShopStockTable.h"

#include <initializer_list>
#include <memory>

#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "items/ShopIds.h"

namespace game {

namespace {

using S = ShopIds;

// An initializer_list does not own its elements. Here they last as long as the constant tables do;
// a row filled at run time from a temporary list would be left dangling.
struct NodeRow {
  ShopType type;
  int level;
  std::initializer_list<StockEntry> list;
};

// The shop nodes' lists.
const NodeRow kNodeRows[] = {
    {ShopType::Weapon, 1, {S::S01, S::S02, S::S03, S::S04, S::S05, S::S06, S::S07, S::S08, S::S09}},
    {ShopType::Weapon, 2, {S::S01, S::S02, S::S03, S::S04, S::S05}},
    {ShopType::Weapon, 3, {S::S10, S::Equip(46)}},
    {ShopType::Weapon, 4, {S::Equip(14), S::S11, S::S12, S::S13, S::S14}},
    {ShopType::Armor, 1, {S::S07}},
    {ShopType::Armor, 2, {S::S06, S::S07, S::S08, S::S09}},
    {ShopType::Armor, 3, {S::S06, S::S07, S::S08}},
    {ShopType::Armor, 4, {S::S06, S::S07}},
    {ShopType::Armor, 5, {S::S09, S::S08}},
    {ShopType::Drug, 1, {S::S01, S::S02, S::S03, S::Equip(65), S::Equip(63)}},
    {ShopType::Drug, 2, {S::S01, S::S02, S::S03, S::S04, S::S05, S::Equip(62), S::Equip(65), S::S07}},
    {ShopType::Drug, 3, {S::S06, S::S07, S::S08, S::S09, S::S04, S::Equip(65), S::Equip(63)}},
    {ShopType::Drug, 4, {S::S06, S::S07, S::S08, S::S03, S::S05, S::Equip(63), S::Equip(62)}},
    {ShopType::Drug, 5, {S::S10, S::Equip(46), S::S06, S::S07, S::Equip(65)}},
    {ShopType::Drug, 6, {S::S09, S::S08, S::Equip(14), S::S11, S::S12, S::S13, S::S14, S::Equip(65)}},
    {ShopType::Book, 1, {S::Book(147), S::Book(67), S::S15, S::S16, S::S17, S::S18}},
    {ShopType::Hidden, 1, {S::Equip(62), S::Equip(65), S::Equip(63)}},
    {ShopType::Businessman, 1, {S::S01, S::S02, S::S04, S::S03, S::S06, S::S08}},
};

// The stock table's own lists.
const std::initializer_list<StockEntry> kWeaponFill = {S::S01, S::S02, S::S03, S::S04, S::S05, S::S19};
const std::initializer_list<StockEntry> kArmorFill = {S::S06, S::S07, S::S08, S::S09};
const std::initializer_list<StockEntry> kHiddenFill = {S::Equip(62), S::Equip(65), S::Equip(63),
                                                       S::Equip(64), S::Equip(66), S::Equip(61)};
const std::initializer_list<StockEntry> kBusinessFill = {S::S01, S::S02, S::S04, S::S03, S::S06, S::S08};
const std::initializer_list<StockEntry> kBookStalls[] = {
    {S::Book(105), S::Book(107), S::Book(149), S::Book(147), S::Book(121)},
    {S::Book(53), S::S20, S::Book(67), S::Book(195), S::S21},
    {S::Book(65), S::Book(199), S::Book(153), S::Book(63), S::Book(225)},
};

// Runs at each request and not when the tables are built, because book rows get their ids from the
// skill catalogue. Order and duplicates are kept.
StockList Resolve(std::initializer_list<StockEntry> list) {
  StockList out;
  out.reserve(list.size());
  for (const StockEntry& e : list) out.push_back(e.Resolve());
  return out;
}

std::unique_ptr<ShopStockTable>& Slot() {
  static std::unique_ptr<ShopStockTable> slot;
  return slot;
}

}  // namespace

ShopStockTable& ShopStockTable::GetInstanceShop() {
  auto& slot = Slot();
  if (!slot) slot.reset(new ShopStockTable());
  return *slot;
}

// The next GetInstanceShop makes a table with no list and level 0. References taken before the
// reset dangle afterwards.
void ShopStockTable::ResetInstance() { Slot().reset(); }

std::optional<StockList> ShopStockTable::NodeStock(ShopType type, int level) {
  for (const NodeRow& row : kNodeRows) {
    if (row.type == type && row.level == level) return Resolve(row.list);
  }
  return std::nullopt;
}

std::optional<StockList> ShopStockTable::IndexStock(int index) { return NodeStock(ShopType::Drug, index); }

void ShopStockTable::FillStock(ShopType type, int level) {
  // Recorded even when the pair has no list and the stock stays as it was.
  lastLevel = level;
  const bool low = level >= 1 && level <= 3;
  switch (type) {
    case ShopType::Weapon: {
      // Drawn at every level, so the draws stay in step whatever the level.
      const std::string special = PickSpecialStockId(true);
      if (low) {
        stock = Resolve(kWeaponFill);
        stock->push_back(special);
      }
      break;
    }
    case ShopType::Armor:
      if (low) stock = Resolve(kArmorFill);
      break;
    case ShopType::Hidden:
      if (low) stock = Resolve(kHiddenFill);
      break;
    case ShopType::Businessman:
      if (level == 1) {
        const std::string special = PickSpecialStockId(true);
        stock = Resolve(kBusinessFill);
        // The special item always comes last, after the six fixed entries.
        stock->push_back(special);
      }
      break;
    case ShopType::mwxf:
      if (low) {
        // The level test above keeps the index within 0 to 2, the three stalls.
        stock = Resolve(kBookStalls[level - 1]);
        MsgCenter::GetInstance().Post(MsgCenter::Type::CJG_Open, *stock);
        // The stalls open through their own message; falling through to PostStock would open the
        // ordinary shop with the same books.
        return;
      }
      break;
    default:
      break;
  }
  PostStock();
}

std::string ShopStockTable::PickSpecialStockId(bool limited) {
  const int count = RunState::GetInstanceRun().GetSpecialItemCount();
  // The draw runs from 1 to 24. With limited and a count of 0 every draw is above the count, so
  // all six picks are equally likely. At 12, half of the draws (13 to 24) still lead to the even
  // pick and the other half give the first, 7 chances in 12 for it overall.
  const int r = Utils::RandomInt(1, kSpecialDrawTop + 1);
  if (count < r || !limited) {
    const int k = Utils::RandomInt(0, static_cast<int>(ShopIds::kSpecial.size()));
    return std::string(ShopIds::kSpecial[static_cast<size_t>(k)]);
  }
  return std::string(ShopIds::kSpecial[0]);
}

void ShopStockTable::PostStock() {
  // Before any list exists the shop opens empty rather than not at all.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Shop_Open, stock.value_or(StockList{}));
}

}  // namespace game
