// The tabbed resource shop: prices by the capped counter, when rows are rebuilt, the tabs
// and a purchase's cost test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/GameCtlTestSupport.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/GoalKeys.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "items/ItemDb.h"
#include "items/ShopIds.h"
#include "items/ShopTemplates.h"
#include "items/ZsShopLayout.h"
#include "online/AndroidBridge.h"
#include "panels/ZsLayout.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game::test {
namespace {

TEST(ZsShopPrice, FallsWithTheCounterToAFloor) {
  struct Case {
    int counter;
    int expected;
  };
  // The expected values fit base × (300 − counter) / 300, cut to a whole number: 150 gives 500 and
  // 200 gives 333. At 300 that would be 0, but the floor holds the price at 330, and a counter
  // below 0 counts as 0.
  for (Case c : {Case{0, 1000}, Case{150, 500}, Case{200, 333}, Case{-30, 1000}, Case{300, 330}})
    EXPECT_EQ(ZsShopRow::PriceFor(1000, c.counter), c.expected) << c.counter;
}

TEST(ZsShopCost, DemandsAreSummedBeforeAnythingIsTested) {
  PlayerData player;
  Bag bag;
  const std::string gem(ItemIds::Cons(1));
  bag.AddItemById(gem, 1);
  player.resYl = 120;
  player.resSw = 10;
  struct Case {
    int yl;
    std::string spec;
    std::string tip;
  };
  const std::string yl(ResourceKeys::kYl), sw(ResourceKeys::kSw);
  // The price of 100 is added to what the spec asks of kYl: 100 + 30 is short at 120 and enough at
  // 130. The two kSw demands, 6 and 5, each fit the 10 held but their sum 11 does not, and one gem
  // cannot meet 1 + 1. Holding exactly the sum is enough.
  for (const Case& c : {
           Case{99, "", std::string(ZsShopLayout::kYlShortTip)},
           Case{100, "", ""},
           Case{120, yl + "×30", std::string(ZsShopLayout::kYlShortTip)},
           Case{130, yl + "×30", ""},
           Case{130, sw + "×6+" + sw + "×5", std::string(ZsShopLayout::kSwShortTip)},
           Case{130, gem + "×1+" + gem + "×1", gem + std::string(ZsShopLayout::kItemShortSuffix)},
           Case{130, gem + "×1+" + sw + "×10", ""},
       }) {
    player.resYl = c.yl;
    EXPECT_EQ(ZsShopRow::FindShortage(player, &bag, 100, c.spec), c.tip) << c.yl << " " << c.spec;
  }
}

// Runs the shop panel against a loaded game, with the content node and the tab bar wired up by
// hand.
class ZsShopLayoutTest : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    // Set before LoadGame, so the load already finds the flag.
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ctl->tipLayout->Close(true);
    engine::Object* canvas = engine::Object::Create("Canvas");
    shop = AddPanel<ZsShopLayout>(canvas, "zsShop", ctl);
    shop->contentTr = shop->GetObject()->CreateChild("content");
    engine::Object* bar = shop->GetObject()->CreateChild("tabs");
    // The order fixes the indices Tab takes: 0 is kDao, 1 is kJian, 2 closes. kJian is the
    // starting category though not the first child, so a test can tell the two apart.
    for (std::string caption :
         {std::string(ShopIds::kDao), std::string(ShopIds::kJian), std::string(ZsShopLayout::kCloseCaption)}) {
      engine::Button* b = AddButton(bar, caption, caption);
      // The highlight is an Image on the tab's own object, so a tab needs one next to its Button.
      b->GetObject()->AddComponent<engine::Image>();
    }
    shop->itemsTr = bar;
  }
  engine::Button* Tab(size_t i) const { return shop->itemsTr->Child(i)->GetComponent<engine::Button>(); }
  GameCtl* ctl = nullptr;
  ZsShopLayout* shop = nullptr;
};

TEST_F(ZsShopLayoutTest, TabsChooseTheCategoryAndRowsAreRebuiltOnlyForANewKeyOrCounter) {
  ctl->playerData->mzww = 0;
  shop->RefreshZsShop();
  Frame();
  ASSERT_EQ(shop->currentKey, ShopIds::kJian);
  ASSERT_EQ(shop->rows.size(), 6u);
  EXPECT_EQ(shop->highlighted.Get(), shop->itemsTr->Child(1)->GetComponent<engine::Image>());
  const auto first = shop->rows[0];
  const int full = std::stoi(first->price);

  Tab(1)->Click();
  // The same row object means nothing was rebuilt: neither key nor counter had changed.
  EXPECT_EQ(shop->rows[0], first);
  // At 150 the price factor is (300 − 150) / 300, a half. The key stays kJian, so the counter
  // alone forces the rebuild.
  ctl->playerData->mzww = 150;
  Tab(1)->Click();
  ASSERT_NE(shop->rows[0], first);
  EXPECT_EQ(std::stoi(shop->rows[0]->price), full / 2);

  Tab(0)->Click();
  EXPECT_EQ(shop->currentKey, ShopIds::kDao);
  EXPECT_EQ(shop->rows[0]->id, ItemIds::Equip(18));
  EXPECT_EQ(shop->itemsTr->Child(1)->GetComponent<engine::Image>()->color, engine::Color::White());

  // The close tab hides the shop and leaves the highlight as it was.
  const auto* lit = shop->highlighted.Get();
  Tab(2)->Click();
  EXPECT_FALSE(shop->IsShown());
  EXPECT_EQ(shop->highlighted.Get(), lit);
}

TEST_F(ZsShopLayoutTest, ABuyShortOfResourceOneForPriceAndCostTakesNothing) {
  shop->RefreshZsShop();
  Frame();
  ASSERT_FALSE(shop->rows.empty());
  auto row = shop->rows[0];
  const int price = std::stoi(row->price);
  row->item->recipe = std::string(ResourceKeys::kYl) + "×50";
  PlayerData& p = *ctl->playerData;
  // Enough for the price but not for the 50 the recipe asks of the same resource. A check of
  // either demand alone could pass, so Buy has to add them up before it takes anything.
  p.resYl = price;
  row->Buy();
  EXPECT_EQ(p.resYl, price);
  EXPECT_EQ(ctl->tipLayout->ContentText(), ZsShopLayout::kYlShortTip);
  EXPECT_FALSE(ctl->GetHeroBag()->FindItemAnyList(row->id, 1));

  ASSERT_TRUE(ctl->btlCtl && ctl->btlCtl->btlUIHandle);
  // Taken first, so that only the refreshes from the purchase are counted.
  const int refreshes = ctl->btlCtl->btlUIHandle->itemButtonRefreshes;
  p.resYl = price + 50;
  row->Buy();
  EXPECT_EQ(p.resYl, 0);
  EXPECT_TRUE(ctl->GetHeroBag()->FindItemAnyList(row->id, 1));
  // The battle's item buttons show the new item.
  EXPECT_EQ(ctl->btlCtl->btlUIHandle->itemButtonRefreshes, refreshes + 1);
  // The row stays to be bought again.
  EXPECT_EQ(shop->rows[0], row);
}

TEST_F(ZsShopLayoutTest, TheHoldingsScreensButtonsShowItsTwoShops) {
  auto* zs = dynamic_cast<ZsLayout*>(ctl->zsLayout.Get());
  ASSERT_NE(zs, nullptr);
  zs->Show();
  Frame();
  std::vector<std::string> sounds;
  GameSound::Install([&](const std::string& name) { sounds.push_back(name); });
  zs->btnZZ->Click();
  zs->btnZY->Click();
  Frame();
  // Replaces the recording callback, which holds a reference to the local sounds, before that
  // vector goes out of scope.
  AndroidBridge::InstallAsGameSound();
  EXPECT_EQ(sounds.size(), 2u);
  ASSERT_TRUE(zs->zsShopZZ->IsShown());
  ASSERT_TRUE(zs->zsShopZY->IsShown());
  // The tabbed shop starts on its first category, the other on the materials.
  EXPECT_EQ(zs->zsShopZZ->currentKey, ShopIds::kJian);
  EXPECT_EQ(zs->zsShopZZ->rows.size(), 6u);
  EXPECT_EQ(zs->zsShopZY->currentKey, ZsShopLayout::kMaterialsKey);
  EXPECT_EQ(zs->zsShopZY->rows.size(), 19u);
}

TEST_F(ZsShopLayoutTest, SourcesNameTheMappedCitiesOfEachCostItemByLevel) {
  // A consumable sold in three cities.
  std::string food;
  // The item is found by its source text, so the test does not depend on its number.
  for (int n = 1; n < 80 && food.empty(); ++n) {
    auto item = ItemDb::GetInstanceItemDb().CreateItem(std::string(ItemIds::Cons(n)));
    if (item && item->sourceCities == "扬州|苏州|杭州") food = ItemIds::Cons(n);
  }
  ASSERT_FALSE(food.empty());
  engine::Object* mapObj = engine::Object::Create("map");
  auto* map = mapObj->AddComponent<CityMapPanel>();
  // Luoyang is on the map but is no source of this item, so it must not show up. The levels choose
  // the words: 3 gives 大城, 1 gives 小城.
  for (auto [name, lv] : {std::pair{"扬州", 3}, std::pair{"杭州", 1}, std::pair{"洛阳", 2}}) {
    auto* city = mapObj->CreateChild(name)->AddComponent<CityItem>();
    city->lv = lv;
    map->cityNodes.emplace_back(city);
  }
  const std::string spec = std::string(ResourceKeys::kYl) + "×5+" + food + "×2";
  // Suzhou has no node: no text, no separator; resource 1 has no sources at all.
  EXPECT_EQ(ZsShopRow::SourcesText(spec, map),
            std::string(ZsShopLayout::kSourcesHead) + food + "：【大城·扬州】、【小城·杭州】\n");
  EXPECT_EQ(ZsShopRow::SourcesText(spec, nullptr), std::string(ZsShopLayout::kSourcesHead) + food + "：\n");

  // The row's sources button shows the text as a tip.
  shop->RefreshZsShop();
  Frame();
  ASSERT_FALSE(shop->rows.empty());
  shop->rows[0]->item->recipe = spec;
  // The row takes the map from ctl, so it has to be set before the click.
  ctl->bigMap = map;
  engine::Object* row = shop->contentTr->Child(0);
  row->Find(ShopTemplates::kBuyButton)->Find(ShopTemplates::kSourceButton)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(ctl->tipLayout->ContentText(), ZsShopRow::SourcesText(spec, map));
}

// Each purchase counts for one goal row: every chest the shop sells (its pills) for the chest
// row, a weapon for the row of other goods.
TEST_F(ZsShopLayoutTest, ABoughtChestCountsForTheChestRowAndAnyOtherItemForTheOther) {
  TaskDefs& defs = TaskDefs::GetTaskDefs();
  // The goal rows have to exist before FindRow looks for them.
  defs.EnsureTaskList();
  const auto chests = defs.FindRow(GoalKeys::kShopChest);
  const auto others = defs.FindRow(GoalKeys::kShopItem);
  ASSERT_TRUE(chests && others);
  PlayerData& p = *ctl->playerData;
  // Clears the extra cost and hands over exactly the price, so that no purchase fails for want of
  // resources.
  auto buyFree = [&p](ZsShopRow& row) {
    row.item->recipe.clear();
    p.resYl = std::stoi(row.price);
    row.Buy();
  };
  shop->ShowCategory(std::string(ZsShopLayout::kMaterialsKey));
  int sold = 0;
  for (const auto& row : shop->rows) {
    if (dynamic_cast<const ChestItem*>(row->item.get()) == nullptr) continue;
    // Read anew for each chest, so a purchase that counts twice or not at all fails at its own
    // row.
    const int before = chests->progress;
    buyFree(*row);
    EXPECT_EQ(chests->progress, before + 1) << row->id;
    ++sold;
  }
  // Guards against a loop that skipped all rows and so tested nothing.
  EXPECT_EQ(sold, 11);
  EXPECT_EQ(others->progress, 0);
  shop->ShowCategory(std::string(ShopIds::kJian));
  ASSERT_FALSE(shop->rows.empty());
  const int chestsBought = chests->progress;
  buyFree(*shop->rows[0]);
  EXPECT_EQ(others->progress, 1);
  EXPECT_EQ(chests->progress, chestsBought);
}

}  // namespace
}  // namespace game::test
