// The exchange shops: stocks shared by key, the grants, refusals, the panels' rows and
// the save on hiding.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/BtlCtl.h"
#include "core/GameCtlTestSupport.h"
#include "core/GameSound.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/ExchangeShop.h"
#include "items/PointsExchangePanel.h"
#include "items/PointsExchangePanel2.h"
#include "items/ShopTemplates.h"

namespace game::test {
namespace {

using Desk = ExchangeShop::Desk;
using Outcome = ExchangeShop::Outcome;

// Builds an entry directly, without Parse, so the rules can be tested with stocks and prices that
// no desk lists.
ExchangeEntry Entry(std::string_view key, int amount, int stock, int price) {
  return ExchangeEntry{std::string(key), amount, stock, price};
}

// The text form is key, amount, stock and price, joined by underscores. Three fields, five fields,
// an amount that is no number and an empty text are all refused.
TEST(ExchangeEntryText, FourFieldsWithThreeNumbers) {
  auto e = ExchangeEntry::Parse("银两_5000_5_100");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key, "银两");
  EXPECT_EQ(e->amount, 5000);
  EXPECT_EQ(e->defaultStock, 5);
  EXPECT_EQ(e->price, 100);
  for (const char* bad : {"银两_5000_5", "银两_x_5_100", "a_1_2_3_4", ""})
    EXPECT_FALSE(ExchangeEntry::Parse(bad)) << bad;
  // Every listed entry reads, and the lists have their lengths.
  EXPECT_EQ(ExchangeShop::Entries(Desk::First).size(), 13u);
  EXPECT_EQ(ExchangeShop::Entries(Desk::Second).size(), 12u);
  // Code that dereferences the result of Parse for a listed entry relies on this holding for both
  // desks.
  for (Desk d : {Desk::First, Desk::Second})
    for (const auto& text : ExchangeShop::Entries(d)) EXPECT_TRUE(ExchangeEntry::Parse(text)) << text;
}

// Player and hero without a running game, for the rules that need no panel. Both currencies start
// at the same amount, so a charge to the wrong one shows: the first desk takes coins, the second
// exchangeCoins.
class ExchangeRules : public ::testing::Test {
 protected:
  void SetUp() override {
    player = std::make_shared<PlayerData>();
    hero = std::make_shared<UnitData>();
    hero->bag = std::make_shared<Bag>();
    player->hero = hero;
    player->coins = 10000;
    player->exchangeCoins = 10000;
  }
  std::shared_ptr<PlayerData> player;
  std::shared_ptr<UnitData> hero;
};

TEST_F(ExchangeRules, AStockOfThreeSellsThreeTimesUntilReset) {
  const auto e = Entry(ExchangeShop::kNumberKey, 10, 3, 100);
  // The same entry in its list form, which is what ResetStock takes.
  const std::vector<std::string> list{"机缘签_10_3_100"};
  // Three sales at 100 cost 300 and grant 3 times 10. The fourth try is refused and must neither
  // charge nor grant, as the totals below show.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::First, e), Outcome::Done);
  EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::First, e), Outcome::SoldOut);
  EXPECT_EQ(player->coins, 10000 - 300);
  EXPECT_EQ(player->GetNumberText77(), 30);
  ExchangeShop::ResetStock(*player, list);
  EXPECT_EQ(ExchangeShop::StockOf(*player, e), 3);
}

// The stock enters the table at its default of 3 before the price is tested, so a refusal still
// leaves the key there, with nothing taken off.
TEST_F(ExchangeRules, TooLittleCurrencyRefusesAfterTheKeyEnteredTheTable) {
  player->exchangeCoins = 99;
  const auto e = Entry(ExchangeShop::kNumberKey, 10, 3, 100);
  EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::Second, e), Outcome::ShortOfCurrency);
  EXPECT_EQ(player->exchangeStock.at(e.key), 3);
  EXPECT_EQ(player->exchangeCoins, 99);
  EXPECT_EQ(player->GetNumberText77(), 0);
  // A balance equal to the price is enough: 100 buys and leaves 0, where 99 was refused.
  player->exchangeCoins = 100;
  EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::Second, e), Outcome::Done);
  EXPECT_EQ(player->exchangeCoins, 0);
  EXPECT_EQ(player->coins, 10000);
}

TEST_F(ExchangeRules, TheBundleGoesPastTheCapsAndInsightsGrowWithTheBaseValue) {
  // The starting amounts are recorded first, so the checks measure the gain and do not depend on a
  // new player's defaults.
  const int yl = player->resYl, sw = player->resSw, yc = player->resYc, timed = player->resTimed;
  ASSERT_EQ(ExchangeShop::Exchange(*player, Desk::First, Entry(ExchangeShop::kBundleKey, 1, 1, 1)), Outcome::Done);
  EXPECT_EQ(player->resYl, yl + 10000);
  // Shows that the grant adds directly, without cutting the sum to the storage cap.
  EXPECT_GT(player->resYl, player->GetResource1Cap());
  EXPECT_EQ(player->resSw, sw + 10000);
  EXPECT_EQ(player->resYc, yc + 10000);
  EXPECT_EQ(player->resTimed, timed + 2000);

  struct Case {
    int base;
    int gain;
  };
  // The gain is the base value divided by 50 with the fraction dropped: 49 gives 0, 149 gives 2
  // and 150 gives 3.
  for (Case c : {Case{149, 2}, Case{49, 0}, Case{150, 3}}) {
    auto unit = std::make_shared<UnitData>();
    unit->isPlayerUnit = true;
    unit->profBase = c.base;
    // Grant works on the player's current hero, so the new unit has to take that place first.
    player->hero = unit;
    // Adding 0 returns the stored value unchanged, which makes these calls plain reads.
    const int before43 = unit->AddStoredInt43(0), before46 = unit->AddStoredInt46(0);
    // Grant hands out the goods without looking at price or stock, which is why an entry with
    // price 0 will do.
    ExchangeShop::Grant(*player, Entry(ExchangeShop::kNuInsightKey, 1, 1, 0));
    EXPECT_EQ(unit->AddStoredInt43(0), before43 + c.gain) << c.base;
    EXPECT_EQ(unit->AddStoredInt46(0), before46 + c.gain) << c.base;
  }
}

TEST_F(ExchangeRules, RankPointsAreWorthLessAsTheRankRises) {
  // At rank 1 one step of 600 is worth 780 points, the empty remainder 1: one rank up.
  player->rankPoints = 0;
  ExchangeShop::Grant(*player, Entry(ExchangeShop::kRankKey, 600, 1, 0));
  // 780 for the step plus 1 for the empty remainder; that is enough to reach rank 2.
  EXPECT_EQ(player->rankPoints, 781);
  EXPECT_EQ(player->GetRankFromPoints(), 2);
  // At the top rank nothing more is added.
  player->rankPoints = (PlayerData::kRankMax - 1) * player->GetRankStep();
  ExchangeShop::Grant(*player, Entry(ExchangeShop::kRankKey, 600, 1, 0));
  EXPECT_EQ(player->rankPoints, (PlayerData::kRankMax - 1) * player->GetRankStep());
  const auto second = ExchangeShop::Entries(Desk::Second);
  EXPECT_TRUE(std::any_of(second.begin(), second.end(),
                          [](const std::string& t) { return ExchangeEntry::Parse(t)->key == ExchangeShop::kRankKey; }));
}

// This refusal comes so early that the key is not even entered in the stock table, unlike a
// refusal for lack of currency. From 998 one point still fits and brings the value to 999.
TEST_F(ExchangeRules, TheStatBonusAtItsLimitIsRefusedBeforeTheStockTest) {
  hero->wuXing = 999;
  const auto e = Entry(ExchangeShop::kStatKey, 1, 3, 1);
  EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::First, e), Outcome::AtStatLimit);
  EXPECT_FALSE(player->exchangeStock.count(e.key));
  hero->wuXing = 998;
  EXPECT_EQ(ExchangeShop::Exchange(*player, Desk::First, e), Outcome::Done);
  EXPECT_EQ(hero->wuXing, 999);
}

TEST_F(ExchangeRules, ASavedStockThatIsNoWholeNumberIsDroppedAndANegativeOneReadsAsZero) {
  player->exchangeStock = {{"a", 2}};
  // A complete save is the base, so the stock entry is the one thing that differs from a normal
  // load.
  nlohmann::ordered_json table = player->ToSaveHashtable();
  // The stock is saved as JSON text inside the table. The string and the fraction 1.5 are dropped,
  // -4 becomes 0 and 2 is kept, so one bad entry does not cost the others.
  table["exStock"] = R"({"a":"many","b":-4,"c":2,"d":1.5})";
  auto loaded = PlayerData::LoadFromHashtable(table);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->exchangeStock, (std::map<std::string, int>{{"b", 0}, {"c", 2}}));
}

// Runs the desks inside a loaded game, so purchases go through real rows and buttons. The panels
// stay owned by the game; the raw pointers here are borrowed for the length of a test.
class ExchangePanels : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    // Written before LoadGame, so the game starts with the flag already in place.
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ctl->tipLayout->Close(true);
    first = ctl->exchangeLayout.Get();
    second = ctl->exchangeLayout2.Get();
    ctl->playerData->coins = 100000;
    ctl->playerData->exchangeCoins = 100000;
  }
  // Finds a row by its entry key and returns null when the panel has none. Rows must have been
  // built, by ShowExchange or BuildRows, before this can find anything.
  static engine::Object* RowOf(ExchangePanelBase* panel, std::string_view key) {
    for (const auto& row : panel->rows)
      if (row->entry.key == key) return row->rowObject.Get();
    return nullptr;
  }
  // Clicks the row's own button instead of calling Exchange, so labels, tips and the changed flag
  // are updated as in play. The key must be on the panel, because the result of RowOf is not
  // checked.
  static void Press(ExchangePanelBase* panel, std::string_view key) {
    RowOf(panel, key)->Find(ShopTemplates::kExchangeButton)->GetComponent<engine::Button>()->Click();
  }
  static std::string StockText(ExchangePanelBase* panel, std::string_view key) {
    return RowOf(panel, key)->Find(ShopTemplates::kStockLabel)->GetComponent<engine::Text>()->text;
  }
  GameCtl* ctl = nullptr;
  PointsExchangePanel* first = nullptr;
  PointsExchangePanel2* second = nullptr;
};

// Stock is kept per key in the player data, not per desk, while the currencies stay separate. Two
// purchases at the first desk cost 600 coins and leave 1; building the second desk's rows puts the
// stock back to 3, and one purchase there costs 300 exchangeCoins.
TEST_F(ExchangePanels, SharedEntriesShareOneStockAndEitherShowingResetsIt) {
  const std::string chest(ItemIds::Chest(21));
  first->ShowExchange();
  EXPECT_EQ(first->text->text, "积分：100000");
  ASSERT_NE(RowOf(first, chest), nullptr);
  EXPECT_EQ(StockText(first, chest), "剩余：3");
  Press(first, chest);
  Press(first, chest);
  EXPECT_EQ(StockText(first, chest), "剩余：1");
  EXPECT_EQ(first->text->text, "积分：99400");
  EXPECT_TRUE(ctl->GetHeroBag()->FindItemAnyList(chest, 2));

  second->BuildRows();
  second->Show();
  EXPECT_EQ(StockText(second, chest), "剩余：3");
  Press(second, chest);
  // The table is read directly, to show that the second desk writes to the same entry the first
  // one used.
  EXPECT_EQ(ctl->playerData->exchangeStock.at(chest), 2);
  EXPECT_EQ(ctl->playerData->exchangeCoins, 100000 - 300);
  first->ShowExchange();
  EXPECT_EQ(ctl->playerData->exchangeStock.at(chest), 3);
}

TEST_F(ExchangePanels, SoldOutTipsAndTheSaveComesWhenHiddenOutsideABattle) {
  first->ShowExchange();
  const std::string bundle(ExchangeShop::kBundleKey);
  Press(first, bundle);
  // The bundle is sold once per reset, so the second press is the one that brings up the sold-out
  // tip.
  Press(first, bundle);
  // Just the end of the text is compared, so whatever the tip shows before it does not matter.
  EXPECT_TRUE(ctl->tipLayout->ContentText().ends_with(ExchangePanelBase::kSoldOutTip));
  ASSERT_TRUE(first->changed);

  // Hidden while a battle shows: the flag waits for a later hiding.
  ctl->btlCtl->GetObject()->SetActive(true);
  // Two frames let anything started by the purchase or the battle view finish before the saves are
  // counted.
  Frame();
  Frame();
  const int saves = ctl->playerData->saveCount;
  first->Hide();
  Frame();
  EXPECT_TRUE(first->changed);
  EXPECT_EQ(ctl->playerData->saveCount, saves);
  // With the battle gone, showing and hiding again is enough: the flag left over from the earlier
  // purchase triggers the save.
  ctl->btlCtl->GetObject()->SetActive(false);
  first->Show();
  first->Hide();
  Frame();
  Frame();
  EXPECT_FALSE(first->changed);
  EXPECT_GT(ctl->playerData->saveCount, saves);
}

// Each desk of the scene closes by its own button, and closing it saves what was exchanged.
TEST_F(ExchangePanels, EachDeskClosesByItsButtonAndClosingSaves) {
  // The two panels have different types, so both are cast to the common base to form one list.
  for (ExchangePanelBase* desk : {static_cast<ExchangePanelBase*>(first), static_cast<ExchangePanelBase*>(second)}) {
    desk->BuildRows();
    desk->Show();
    Press(desk, ResourceKeys::kSw);
    // Counted after the purchase, so the increase checked below belongs to the closing.
    const int saves = ctl->playerData->saveCount;
    engine::Object* close = desk->GetObject()->Find("btnClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    // Checked before a frame runs: the desk disappears at once, while the save is looked for two
    // frames later.
    EXPECT_FALSE(desk->IsShown());
    Frame();
    Frame();
    EXPECT_GT(ctl->playerData->saveCount, saves);
  }
}

TEST_F(ExchangePanels, TheDailyRefreshResetsBothPanelsStocks) {
  // One entry sold out and one partly sold; both have to return to their default of 3.
  ctl->playerData->exchangeStock = {{std::string(ItemIds::Chest(22)), 0}, {std::string(ExchangeShop::kStatKey), 1}};
  // Moves the server time on by 86400 seconds, a full day, so the daily refresh is due.
  session->time = kServerTime + 86400;
  ctl->GiveDailyGift();
  EXPECT_EQ(ctl->playerData->exchangeStock.at(std::string(ItemIds::Chest(22))), 3);
  EXPECT_EQ(ctl->playerData->exchangeStock.at(std::string(ExchangeShop::kStatKey)), 3);
  // The refresh resets stocks already in the table and adds no keys for the other entries.
  EXPECT_EQ(ctl->playerData->exchangeStock.size(), 2u);
}

}  // namespace
}  // namespace game::test
