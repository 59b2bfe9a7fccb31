// Every shop type at every level around its rows: a map node of that type and level opens its
// own list when tapped, and the stock table fills its own lists at the levels it has.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Utils.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "items/ShopIds.h"
#include "items/ShopStock.h"
#include "items/ShopStockTable.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"

namespace game {
namespace {

using Type = MsgCenter::Type;
using S = ShopIds;

// Turns the entries into the plain ids that the shops post, keeping their order, because the lists
// are compared element by element.
StockList Ids(std::initializer_list<StockEntry> entries) {
  StockList out;
  for (const StockEntry& e : entries) out.push_back(e.Resolve());
  return out;
}

class ShopStockLevelsTest : public test::ResetTest {
 protected:
  // A fixed seed keeps the random picks of the stock table the same from run to run.
  void SetUp() override { Utils::ResetSharedRandom(3); }
  // Searches from the newest post backwards, so earlier openings in the same test do not get in
  // the way. If there is none of that type it returns a marker text and not an empty list, so that
  // a missing post cannot pass for an empty shop.
  StockList LastPosted(Type type) const {
    for (auto it = posts.posts.rbegin(); it != posts.posts.rend(); ++it) {
      if (it->type == type) return *PayloadAs<StockList>(it->payload);
    }
    return {"nothing posted"};
  }
  test::PostRecorder posts;
};

// The map names the pairs that have stock, and the loops try every pair in a wider grid. A shop
// that sells something at a level without a row therefore fails too.
TEST_F(ShopStockLevelsTest, AMapShopOfEachTypeAndLevelOpensThatLevelsList) {
  const std::map<std::pair<ShopType, int>, StockList> rows = {
      {{ShopType::Weapon, 1}, Ids({S::S01, S::S02, S::S03, S::S04, S::S05, S::S06, S::S07, S::S08, S::S09})},
      {{ShopType::Weapon, 2}, Ids({S::S01, S::S02, S::S03, S::S04, S::S05})},
      {{ShopType::Weapon, 3}, Ids({S::S10, S::Equip(46)})},
      {{ShopType::Weapon, 4}, Ids({S::Equip(14), S::S11, S::S12, S::S13, S::S14})},
      {{ShopType::Armor, 1}, Ids({S::S07})},
      {{ShopType::Armor, 2}, Ids({S::S06, S::S07, S::S08, S::S09})},
      {{ShopType::Armor, 3}, Ids({S::S06, S::S07, S::S08})},
      {{ShopType::Armor, 4}, Ids({S::S06, S::S07})},
      {{ShopType::Armor, 5}, Ids({S::S09, S::S08})},
      {{ShopType::Drug, 1}, Ids({S::S01, S::S02, S::S03, S::Equip(65), S::Equip(63)})},
      {{ShopType::Drug, 2}, Ids({S::S01, S::S02, S::S03, S::S04, S::S05, S::Equip(62), S::Equip(65), S::S07})},
      {{ShopType::Drug, 3}, Ids({S::S06, S::S07, S::S08, S::S09, S::S04, S::Equip(65), S::Equip(63)})},
      {{ShopType::Drug, 4}, Ids({S::S06, S::S07, S::S08, S::S03, S::S05, S::Equip(63), S::Equip(62)})},
      {{ShopType::Drug, 5}, Ids({S::S10, S::Equip(46), S::S06, S::S07, S::Equip(65)})},
      {{ShopType::Drug, 6}, Ids({S::S09, S::S08, S::Equip(14), S::S11, S::S12, S::S13, S::S14, S::Equip(65)})},
      {{ShopType::Book, 1}, Ids({S::Book(147), S::Book(67), S::S15, S::S16, S::S17, S::S18})},
      {{ShopType::Hidden, 1}, Ids({S::Equip(62), S::Equip(65), S::Equip(63)})},
      {{ShopType::Businessman, 1}, Ids({S::S01, S::S02, S::S04, S::S03, S::S06, S::S08})},
  };
  engine::Object* map = engine::Object::Create("map");
  for (int type = 0; type <= static_cast<int>(ShopType::mwxf); ++type) {
    // The highest level with a row is 6, for drugs, and the lowest is 1, so 0 and 7 test the level
    // just outside on either side.
    for (int level = 0; level <= 7; ++level) {
      const auto key = std::make_pair(static_cast<ShopType>(type), level);
      engine::Object* obj = map->CreateChild("shop" + std::to_string(type) + "_" + std::to_string(level));
      auto* button = obj->AddComponent<engine::Button>();
      auto* node = obj->AddComponent<ShopStock>();
      // Type and level are set before Start, and the button is already on the same object, so the
      // tap that follows finds a finished node.
      node->type = key.first;
      node->lv = level;
      node->Start();
      ASSERT_TRUE(button->Click());
      const auto row = rows.find(key);
      // A pair without a row opens an empty shop.
      EXPECT_EQ(LastPosted(Type::Shop_Open), row == rows.end() ? StockList{} : row->second)
          << "type " << type << " level " << level;
      // A drug stall by index is the drug node of that level.
      if (key.first == ShopType::Drug) {
        auto* byIndex = map->CreateChild("byIndex")->AddComponent<ShopStockByIndex>();
        byIndex->index = level;
        byIndex->Start();
        // Outside its levels the stall by index gives no list at all, while the map node of the
        // same level posts an empty one. At level 7 the node opens a shop without goods and
        // GetStock has no value.
        EXPECT_EQ(byIndex->GetStock().has_value(), row != rows.end()) << level;
        if (row != rows.end()) {
          EXPECT_EQ(*byIndex->GetStock(), row->second) << level;
        }
      }
    }
  }
}

// The table keeps its own lists and levels, apart from those of the map nodes: armour at level 4
// has two items on the map but nothing here.
TEST_F(ShopStockLevelsTest, TheStockTableFillsOnlyAtItsOwnLevels) {
  struct Row {
    ShopType type;
    int level;
    StockList list;  // empty: nothing filled (the table posts its previous list, none here)
    bool special;    // a special pick ends the list
  };
  // The fixed part of the weapon stock. One special item follows it, so a filled weapon shop posts
  // seven ids in all.
  const StockList weapons = Ids({S::S01, S::S02, S::S03, S::S04, S::S05, S::S19});
  const StockList armour = Ids({S::S06, S::S07, S::S08, S::S09});
  const StockList hidden = Ids({S::Equip(62), S::Equip(65), S::Equip(63), S::Equip(64), S::Equip(66), S::Equip(61)});
  const std::vector<Row> rows = {
      {ShopType::Weapon, 0, {}, false},      {ShopType::Weapon, 1, weapons, true},
      {ShopType::Weapon, 3, weapons, true},  {ShopType::Weapon, 4, {}, false},
      {ShopType::Armor, 0, {}, false},       {ShopType::Armor, 1, armour, false},
      {ShopType::Armor, 3, armour, false},   {ShopType::Armor, 4, {}, false},
      {ShopType::Hidden, 0, {}, false},      {ShopType::Hidden, 1, hidden, false},
      {ShopType::Hidden, 3, hidden, false},  {ShopType::Hidden, 4, {}, false},
      {ShopType::Businessman, 0, {}, false}, {ShopType::Businessman, 2, {}, false},
      {ShopType::Drug, 1, {}, false},
  };
  for (const Row& row : rows) {
    // A new table for each row, since one that fills nothing posts its previous list again.
    // Without the reset, weapons at level 4 would show the list of level 3.
    ShopStockTable::ResetInstance();
    ShopStockTable::GetInstanceShop().FillStock(row.type, row.level);
    StockList posted = LastPosted(Type::Shop_Open);
    // The special item is drawn at random, so it is taken off and checked for membership in
    // kSpecial. What remains must then equal the fixed list exactly.
    if (row.special) {
      // Guards the back() and pop_back() below, which are undefined on an empty list.
      ASSERT_FALSE(posted.empty());
      const std::string last = posted.back();
      posted.pop_back();
      bool isSpecial = false;
      for (auto s : S::kSpecial) isSpecial = isSpecial || last == s;
      EXPECT_TRUE(isSpecial) << last;
    }
    EXPECT_EQ(posted, row.list) << static_cast<int>(row.type) << " level " << row.level;
  }
  // The book stalls: levels 1 to 3, each its own list, sent to the teaching shop.
  const StockList stalls[] = {
      Ids({S::Book(105), S::Book(107), S::Book(149), S::Book(147), S::Book(121)}),
      Ids({S::Book(53), S::S20, S::Book(67), S::Book(195), S::S21}),
      Ids({S::Book(65), S::Book(199), S::Book(153), S::Book(63), S::Book(225)}),
  };
  for (int level = 0; level <= 4; ++level) {
    ShopStockTable::ResetInstance();
    // Count covers every recorded post, so those of earlier levels must go before exactly one can
    // be expected.
    posts.posts.clear();
    ShopStockTable::GetInstanceShop().FillStock(ShopType::mwxf, level);
    // Levels 0 and 4 lie just outside the three stalls. They send one ordinary shop message and
    // none to the teaching shop, so each call posts to one of the two and not to both.
    const bool filled = level >= 1 && level <= 3;
    EXPECT_EQ(posts.Count(Type::CJG_Open), filled ? 1 : 0) << level;
    EXPECT_EQ(posts.Count(Type::Shop_Open), filled ? 0 : 1) << level;
    if (filled) {
      // Levels count from 1 and the array from 0, so level 1 is compared with stalls[0]. The check
      // on filled keeps levels 0 and 4 from reading outside the array.
      EXPECT_EQ(LastPosted(Type::CJG_Open), stalls[level - 1]) << level;
    }
  }
}

}  // namespace
}  // namespace game
