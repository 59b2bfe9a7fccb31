// The shop panel: prices, rows sold once per opening, unknown ids, the main mode's
// delivery and the second mode's bag.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl2.h"
#include "core/GameCtlTestSupport.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/ResourceKeys.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/ShopIds.h"
#include "items/ShopLayout.h"
#include "items/ShopTemplates.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// The raised price is cut off, not rounded: 100 x 1.559 is 155.9 and gives 155, and 7 x 1.99 is
// 13.93 and gives 13. A price of 0 stays 0 whatever the factor.
TEST(ShopRowPrice, TheFactorRaisesAndTruncates) {
  struct Case {
    int price;
    double factor;
    int expected;
  };
  for (Case c : {Case{100, 1.0, 100}, Case{100, 2.0, 200}, Case{100, 1.559, 155}, Case{7, 1.99, 13}, Case{0, 1.7, 0}})
    EXPECT_EQ(ShopRow::RaisedPrice(c.price, c.factor), c.expected) << c.price << " x " << c.factor;
  Utils::ResetSharedRandom(3);
  // The factor must stay from 1 to 2, so a row never costs less than the item's own price or more
  // than twice it. The shop test below relies on the same two bounds.
  for (int i = 0; i < 200; ++i) {
    const double f = ShopRow::DrawFactor();
    ASSERT_GE(f, 1.0);
    ASSERT_LE(f, 2.0);
  }
}

// Loads the main game and gives each test its controller, its shop panel and a list of the sounds
// played. The helpers read the rows as a player sees them, through labels and active objects.
class ShopLayoutTest : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    // Written before LoadGame so that the flag is already in the preferences while the game loads.
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    // The handler captures this fixture, so it must not outlive it: TearDown installs another
    // handler before the fixture is destroyed.
    GameSound::Install([this](const std::string& name) { sounds.push_back(name); });
    ctl->tipLayout->Close(true);
    shop = ctl->shopLayout.Get();
    ASSERT_NE(shop, nullptr);
  }
  void TearDown() override {
    AndroidBridge::InstallAsGameSound();
    GameCtlFixture::TearDown();
  }
  // A sold row stays among the children as an inactive object, so the child count says nothing
  // about what is on sale. The result is a snapshot in child order and must be taken again after a
  // purchase or a new opening.
  std::vector<engine::Object*> ShownRows() const {
    std::vector<engine::Object*> out;
    for (engine::Object* row : shop->contentTr->Children())
      if (row->ActiveSelf()) out.push_back(row);
    return out;
  }
  static std::string Caption(engine::Object* row) {
    return row->Find(ShopTemplates::kBuyButton)->GetComponent<engine::Button>()->Label()->text;
  }
  static std::string Name(engine::Object* row) {
    return row->Find(ShopTemplates::kNameLabel)->GetComponent<engine::Text>()->text;
  }
  // Makes a new record to get the price before any raise. The item held by a shop row already
  // carries the raised price and would be no use as a base.
  static int BasePrice(const std::string& id) { return ItemDb::GetInstanceItemDb().CreateItem(id)->GetStoredInt10(); }

  GameCtl* ctl = nullptr;
  ShopLayout* shop = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(ShopLayoutTest, AMainModeShopOpensOnItsMessageAndSellsIntoTheHerosBag) {
  const std::string armour(ShopIds::S06.id);
  const std::string dart(ItemIds::Equip(62));
  // An unknown id makes no row; a weapon kind's name sells the kind's plain weapon.
  MsgCenter::GetInstance().Post(Type::Shop_Open,
                                std::vector<std::string>{armour, "no such item", dart, std::string(ShopIds::kJian)});
  ASSERT_TRUE(shop->IsShown());
  auto rows = ShownRows();
  // Four ids were posted and three rows appear: the unknown one is dropped without leaving a gap,
  // so the dart moves up to row 1.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Name(rows[0]), armour);
  EXPECT_EQ(Name(rows[1]), dart);
  EXPECT_EQ(Name(rows[2]), *EquipCatalog::BasicWeaponId(SkillEnum::Jian));
  const int base = BasePrice(armour);
  // The raised price is stored on the row's own item, and the button caption must show the same
  // number. With a base of 100 it may lie anywhere from 100 to 200.
  const int price = shop->rows[0]->item->GetStoredInt10();
  EXPECT_GE(price, base);
  EXPECT_LE(price, 2 * base);
  EXPECT_EQ(Caption(rows[0]), "银两" + std::to_string(price));

  // Buying through the quantity dialog pays the row price and fills the hero's bag.
  ctl->playerData->resYl = price + 5;
  // Clears what the opening may have played, so that the count below covers the buy button alone.
  sounds.clear();
  rows[0]->Find(ShopTemplates::kBuyButton)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(sounds.size(), 1u);
  ctl->hdslLayout->Confirm();
  EXPECT_EQ(ctl->playerData->resYl, 5);
  EXPECT_TRUE(ctl->GetHeroBag()->FindItemAnyList(armour, 1));
  // The pointer taken before the purchase can still be used, because the sold row is hidden and
  // not destroyed.
  EXPECT_FALSE(rows[0]->ActiveSelf());
  EXPECT_EQ(ShownRows().size(), 2u);
  // A main-mode purchase is no special item of the run.
  EXPECT_EQ(RunState::GetInstanceRun().GetSpecialItemCount(), 0);

  // The same list again: every row back, at a price drawn anew.
  std::vector<int> prices;
  for (int i = 0; i < 6; ++i) {
    MsgCenter::GetInstance().Post(Type::Shop_Open, std::vector<std::string>{armour, dart});
    // Two rows, not five: a new opening replaces the rows of the last one, and the armour sold
    // above is back.
    ASSERT_EQ(ShownRows().size(), 2u);
    prices.push_back(shop->rows[0]->item->GetStoredInt10());
  }
  // The first price counts itself, so the count reaches 6 only if all six openings drew the same
  // price.
  EXPECT_NE(std::count(prices.begin(), prices.end(), prices[0]), 6);
}

TEST_F(ShopLayoutTest, AnEmptyListShowsNoRowsAndARowTapShowsItsInfo) {
  const std::string dart(ItemIds::Equip(62));
  MsgCenter::GetInstance().Post(Type::Shop_Open, std::vector<std::string>{dart});
  ASSERT_EQ(ShownRows().size(), 1u);
  sounds.clear();
  // This is the button on the row object itself, not the buy button inside it. It opens the item's
  // tip and no purchase is involved.
  ShownRows()[0]->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(sounds.empty());
  EXPECT_EQ(ctl->tipLayout->TitleText(), dart);
  // The earlier opening left one row showing, so an empty list must actively clear the panel and
  // not just add nothing.
  MsgCenter::GetInstance().Post(Type::Shop_Open, std::vector<std::string>{});
  EXPECT_TRUE(ShownRows().empty());
}

// Swapping the shop's controller changes where a purchase goes: to the bag of the run's team
// instead of the hero's. The second controller is put together by hand on an inactive object, with
// just the links this path needs.
TEST_F(ShopLayoutTest, ASecondModePurchaseIsASpecialItemOfTheRunAndSurvivesAReload) {
  engine::Object* root = engine::Object::Create("GameCtl2");
  root->SetActive(false);
  auto* ctl2 = root->AddComponent<GameCtl2>();
  ctl2->team = RunState::GetInstanceRun().GetTeam();
  ctl2->tipLayout = ctl->tipLayout;
  shop->gameCtl = ctl2;
  const std::string drink(ItemIds::Cons(2));
  const std::string dart(ItemIds::Equip(62));
  shop->BuildRows({drink, dart});
  ASSERT_EQ(shop->rows.size(), 2u);
  // Buy delivers the item without the quantity dialog, and the test gives the team no gold
  // beforehand. Payment through the dialog has its own test below.
  shop->rows[0]->Buy(1);
  shop->rows[1]->Buy(1);
  EXPECT_EQ(RunState::GetInstanceRun().GetSpecialItemCount(), 2);
  EXPECT_TRUE(ctl2->team->GetBag().FindItemAnyList(drink, 1));
  EXPECT_FALSE(ctl->GetHeroBag()->FindItemAnyList(drink, 1));

  // Each purchase wrote the run's entries: the consumable comes back with the team.
  RunState::ResetInstance();
  auto reloaded = RunState::GetInstanceRun().GetTeam();
  EXPECT_TRUE(reloaded->GetBag().FindItemAnyList(drink, 1));
  auto carried = reloaded->GetBag().FindItemAnyList(dart, 1);
  ASSERT_TRUE(carried);
  // The key on the restored dart must be one of the run's special item keys, which ties the item
  // in the bag to its stored entry.
  EXPECT_TRUE(RunState::IsSpecialItemKey(carried->prefsKey));
}

TEST_F(ShopLayoutTest, TheSecondModesQuantityDialogChargesTheRunTeamsGold) {
  engine::Object* root = engine::Object::Create("GameCtl2");
  root->SetActive(false);
  auto* ctl2 = root->AddComponent<GameCtl2>();
  ctl2->team = RunState::GetInstanceRun().GetTeam();
  ctl2->tipLayout = ctl->tipLayout;
  HdslLayout* dialog = HdslLayout::Build(engine::Object::Create("Canvas2"));
  dialog->gameCtl2 = ctl2;
  // The link is needed in both directions: the row reaches the dialog through the controller, and
  // the dialog reaches the team's gold through its own gameCtl2.
  ctl2->hdslLayout = dialog;
  shop->gameCtl = ctl2;
  const std::string dart(ItemIds::Equip(62));
  shop->BuildRows({dart});
  ASSERT_EQ(shop->rows.size(), 1u);
  const int price = shop->rows[0]->item->GetStoredInt10();
  // A price of 0 would make price - 1 negative, and the case of being one short would mean
  // nothing.
  ASSERT_GT(price, 0);
  Team& team = *ctl2->team;
  // Emptied first so that the team holds exactly price - 1, whatever the run started with.
  team.ResetGold();
  team.AddGold(price - 1);
  const int heroGold = ctl->playerData->resYl;

  // One short: a tip, the dialog stays open, nothing bought.
  shop->rows[0]->AskQuantity();
  ASSERT_TRUE(dialog->shown);
  dialog->Confirm();
  EXPECT_TRUE(dialog->shown);
  EXPECT_EQ(ctl->tipLayout->ContentText(), std::string(ResourceKeys::kYl) + "不足");
  EXPECT_EQ(team.GetNumberText10(), price - 1);
  EXPECT_FALSE(team.GetBag().FindItemAnyList(dart, 1));

  // The dialog is still open from the refused attempt, so it is confirmed again without asking
  // anew. The gold now equals the price exactly, which must be enough and leave 0.
  team.AddGold(1);
  dialog->Confirm();
  EXPECT_FALSE(dialog->shown);
  EXPECT_EQ(team.GetNumberText10(), 0);
  EXPECT_TRUE(team.GetBag().FindItemAnyList(dart, 1));
  EXPECT_FALSE(shop->rows[0]->rowObject->ActiveSelf());
  // The main record is not touched.
  EXPECT_EQ(ctl->playerData->resYl, heroGold);
}

}  // namespace
}  // namespace game::test
