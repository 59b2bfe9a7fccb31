// Shop stock: the node lists, the stock table's fills and posts, and the special pick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RunState.h"
#include "core/Utils.h"
#include "data/ItemData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/ShopIds.h"
#include "items/ShopStock.h"
#include "items/ShopStockTable.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

// Tests fill the shared stock table and judge it by the messages it posts: posts records them, and
// LastList reads the newest payload back.
class ShopStockTest : public test::ResetTest {
 protected:
  void SetUp() override { Utils::ResetSharedRandom(11); }
  static void SetSpecialCount(int n) { engine::Prefs::Get().SetInt(std::string(RunState::kSpecialCountKey), n); }
  // Searches backwards, because earlier fills of the same test stay in the recorder and the newest
  // post has to win. With no such post, ADD_FAILURE marks the test failed and an empty list goes
  // back, so a caller expecting an empty list still cannot pass by accident.
  StockList LastList(Type type) const {
    for (auto it = posts.posts.rbegin(); it != posts.posts.rend(); ++it) {
      if (it->type == type) return *PayloadAs<StockList>(it->payload);
    }
    ADD_FAILURE() << "nothing posted";
    return {};
  }
  static bool IsSpecial(const std::string& id) {
    for (auto s : ShopIds::kSpecial)
      if (id == s) return true;
    return false;
  }
  // Fetches the instance on every call instead of keeping a reference, since one test calls
  // ResetInstance halfway through.
  ShopStockTable& table() { return ShopStockTable::GetInstanceShop(); }
  test::PostRecorder posts;
};

TEST_F(ShopStockTest, TheMerchantsListEndsWithASpecialPickAndAFullCountGivesTheFirst) {
  table().FillStock(ShopType::Businessman, 1);
  StockList list = LastList(Type::Shop_Open);
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(list[0], ShopIds::kHuWan);
  EXPECT_TRUE(IsSpecial(list.back()));

  SetSpecialCount(30);
  // One fill could hit the first special by chance; twenty in a row show that a count of 30 leaves
  // nothing to the draw.
  for (int i = 0; i < 20; ++i) {
    table().FillStock(ShopType::Businessman, 1);
    EXPECT_EQ(LastList(Type::Shop_Open).back(), ShopIds::kSpecial[0]);
  }
  EXPECT_EQ(table().GetLastLevel(), 1);
}

TEST_F(ShopStockTest, AFillWithoutAListRepostsThePreviousOne) {
  // Before any list: an empty list.
  table().FillStock(ShopType::Drug, 1);
  // The count proves that an empty list really was posted, not that LastList fell back to its own
  // empty one.
  ASSERT_EQ(posts.Count(Type::Shop_Open), 1);
  EXPECT_TRUE(LastList(Type::Shop_Open).empty());

  table().FillStock(ShopType::Armor, 2);
  const StockList armour = LastList(Type::Shop_Open);
  ASSERT_EQ(armour.size(), 4u);

  struct Case {
    ShopType type;
    int level;
  };
  // None of these pairs has a list, though some types have one at another level: Businessman at 1,
  // mwxf at 2. The armour list has to come back while the remembered level still moves to the one
  // asked for.
  for (Case c : {Case{ShopType::Weapon, 4}, Case{ShopType::Drug, 1}, Case{ShopType::Book, 1}, Case{ShopType::Hidden, 4},
                 Case{ShopType::mwxf, 4}, Case{ShopType::Businessman, 2}}) {
    table().FillStock(c.type, c.level);
    EXPECT_EQ(LastList(Type::Shop_Open), armour) << static_cast<int>(c.type) << " " << c.level;
    EXPECT_EQ(table().GetLastLevel(), c.level);
  }
  // The mwxf repost at level 4 went out as Shop_Open; CJG_Open is for a stall list that was just
  // filled.
  EXPECT_EQ(posts.Count(Type::CJG_Open), 0);
}

TEST_F(ShopStockTest, TheWeaponFillDrawsAtEveryLevel) {
  // Level 4 fills nothing, yet it takes the same draws as level 1.
  Utils::ResetSharedRandom(5);
  // Two fills from seed 5 are compared by their second list: levels 4 then 1 here, levels 1 then 1
  // below. If level 4 skipped its draws, the second fill would start earlier in the random
  // sequence and could end with another entry.
  table().FillStock(ShopType::Weapon, 4);
  table().FillStock(ShopType::Weapon, 1);
  const std::string afterFour = LastList(Type::Shop_Open).back();
  Utils::ResetSharedRandom(5);
  ShopStockTable::ResetInstance();
  table().FillStock(ShopType::Weapon, 1);
  table().FillStock(ShopType::Weapon, 1);
  EXPECT_EQ(LastList(Type::Shop_Open).back(), afterFour);
  EXPECT_EQ(LastList(Type::Shop_Open).size(), 7u);
  EXPECT_EQ(LastList(Type::Shop_Open)[5], ShopIds::kNu);
}

TEST_F(ShopStockTest, BookStallsPostTheirOwnMessageOnly) {
  table().FillStock(ShopType::mwxf, 2);
  EXPECT_EQ(posts.Count(Type::Shop_Open), 0);
  ASSERT_EQ(posts.Count(Type::CJG_Open), 1);
  const StockList list = LastList(Type::CJG_Open);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], ItemDb::Book(53));
  EXPECT_EQ(list[2], ItemDb::Book(67));
  // The stall's list is the table's list now.
  table().FillStock(ShopType::mwxf, 4);
  // Reposted as Shop_Open although the list first went out as CJG_Open: the fallback keeps the
  // list, not its message type.
  EXPECT_EQ(LastList(Type::Shop_Open), list);
}

TEST_F(ShopStockTest, NodesBuildOnStartKeepTheirListForAPairWithoutOneAndOpenTheShop) {
  engine::Object* root = engine::Object::Create("map");
  engine::Object* nodeObj = root->CreateChild("shop");
  auto* button = nodeObj->AddComponent<engine::Button>();
  auto* node = nodeObj->AddComponent<ShopStock>();
  node->type = ShopType::Drug;
  node->lv = 4;
  auto* byIndex = root->CreateChild("shop2")->AddComponent<ShopStockByIndex>();
  byIndex->index = 4;
  // Start builds the list from the fields, so type, lv and index have to be set first.
  node->Start();
  byIndex->Start();
  ASSERT_TRUE(node->GetStock());
  EXPECT_EQ(node->GetStock()->size(), 7u);
  EXPECT_EQ(byIndex->GetStock(), node->GetStock());

  // Neither Armor at 9 nor index 7 has a list, so both nodes keep the drug list, while the level
  // follows the call.
  node->BuildStock(ShopType::Armor, 9);
  byIndex->BuildStock(7);
  EXPECT_EQ(node->GetLevel(), 9);
  EXPECT_EQ(byIndex->GetStock(), node->GetStock());
  // The node's button opens the shop with the node's list.
  button->Click();
  EXPECT_EQ(LastList(Type::Shop_Open), *node->GetStock());

  auto* empty = root->CreateChild("shop3")->AddComponent<ShopStock>();
  empty->type = ShopType::mwxf;
  empty->Start();
  EXPECT_FALSE(empty->GetStock());
  empty->OpenShop();
  EXPECT_TRUE(LastList(Type::Shop_Open).empty());
}

// Every id a shop node or the stock table offers makes an item; the weapon kinds' names make
// the kind's plain weapon of the lowest rank, saved and loaded as that weapon.
TEST_F(ShopStockTest, EveryStockIdMakesAnItemAndAKindNameItsPlainWeapon) {
  struct Kind {
    std::string_view label;
    StockEntry entry;
    SkillEnum kind;
  };
  const Kind kinds[] = {{"S01", ShopIds::S01, SkillEnum::HuWan}, {"S02", ShopIds::S02, SkillEnum::ShouTao},
                        {"S03", ShopIds::S03, SkillEnum::Jian},  {"S04", ShopIds::S04, SkillEnum::Dao},
                        {"S05", ShopIds::S05, SkillEnum::Qiang}, {"S19", ShopIds::S19, SkillEnum::Nu}};
  ItemDb& db = ItemDb::GetInstanceItemDb();
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.label);
    auto item = db.CreateItem(k.entry.Resolve());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->weaponKind, k.kind);
    EXPECT_EQ(item->grade, 1);
    EXPECT_EQ(item->id, *EquipCatalog::BasicWeaponId(k.kind));
    // The equipment shop's filter finds it; a consumable-only filter does not.
    EXPECT_TRUE(db.CreateItem(k.entry.Resolve(), {ItemDb::Type::YA, ItemDb::Type::WY}));
    EXPECT_FALSE(db.CreateItem(k.entry.Resolve(), {ItemDb::Type::SC}));
    db.AssignItemListIndex(ItemDb::equipKey, *item);
    auto again = db.ResolveItem(ItemDb::equipKey, std::to_string(item->listIndex));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, item->id);
  }

  engine::Object* root = engine::Object::Create("map");
  // Types are counted as integers from 0 through mwxf, so one declared after mwxf would go
  // untested. Levels 0 to 7 take in pairs without a list too.
  for (int type = 0; type <= static_cast<int>(ShopType::mwxf); ++type) {
    for (int level = 0; level <= 7; ++level) {
      auto* node = root->CreateChild("shop")->AddComponent<ShopStock>();
      node->BuildStock(static_cast<ShopType>(type), level);
      auto* byIndex = root->CreateChild("drug")->AddComponent<ShopStockByIndex>();
      byIndex->BuildStock(level);
      table().FillStock(static_cast<ShopType>(type), level);
      // Stalls post under CJG_Open only at levels 1 to 3; at other levels the table reposts its
      // previous list as Shop_Open.
      std::vector<std::string> ids = LastList(
          type == static_cast<int>(ShopType::mwxf) && level >= 1 && level <= 3 ? Type::CJG_Open : Type::Shop_Open);
      for (const std::optional<StockList>* stock : {&node->GetStock(), &byIndex->GetStock()})
        if (*stock) ids.insert(ids.end(), (*stock)->begin(), (*stock)->end());
      const auto& books = *db.GetIdIndex(ItemDb::skillBookKey);
      for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // A skill book id counts when the book index holds it, even if CreateItem makes nothing
        // from it.
        EXPECT_TRUE(db.CreateItem(id) || books.contains(id)) << type << " " << level;
      }
    }
  }
}

}  // namespace
}  // namespace game
