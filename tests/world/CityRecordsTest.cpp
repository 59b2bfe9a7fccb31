/*
 * Checks city records from three sides: the rules tied to a place's name, the round trip through
 * the saved table, and the changes CtyMgr makes as time passes. CtyMgr is one shared instance, so
 * the fixture hands it a new controller before a test asks it for records. Those records live in
 * the player's cities table and map nodes point at the same ones, so the effect of a tick can be
 * read through either. The timed tests set the timer, day or stage by hand, call TickCityEvents
 * and then look at owners, countdowns and the tip text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "missions/BtlInfo.h"
#include "support/GameReset.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/PlaceLabels.h"
#include "world/SectMgr.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

class CityRecordsTest : public test::ResetTest {
 protected:
  void SetUp() override {
    root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    ctl->playerData = std::make_shared<PlayerData>();
    player = ctl->playerData.get();
    player->gameCtl = ctl;
    player->hero = std::make_shared<UnitData>();
    // This makes kM1 the player's own sect, which later tests rely on: its city gets three times
    // the stock cap, its loss has its own news wording, and it is the player's side in a battle.
    player->hero->menPai = std::string(place::kM1);
    ctl->tipLayout = TipLayout::Build(root->CreateChild("Canvas"));
    CtyMgr::GetInstanceCty().SetGameCtl(ctl);
    Utils::ResetSharedRandom(5);
  }

  // A map node of the name over a record kept in the player's table under the index.
  void AddMapCity(int index, const std::string& name, const std::string& owner) {
    if (!ctl->bigMap) ctl->bigMap = root->CreateChild("bigMap")->AddComponent<CityMapPanel>();
    auto* node = root->CreateChild(name)->AddComponent<CityItem>();
    node->index = index;
    node->id = index;
    // The node shares its record with the player's table instead of holding a copy, so an owner
    // changed by a tick is visible through the node.
    node->ctyInfo = CtyMgr::GetInstanceCty().GetOrCreateCity(index, name);
    node->ctyInfo->owner = owner;
    ctl->bigMap->cityNodes.emplace_back(node);
  }

  engine::Object* root = nullptr;
  GameCtl* ctl = nullptr;
  PlayerData* player = nullptr;
};

TEST_F(CityRecordsTest, TheSectKeysOfThePlaceNamesAreTheSectList) {
  const std::string_view keys[] = {place::kM1, place::kM2, place::kM3, place::kM4,  place::kM5, place::kM6,
                                   place::kM7, place::kM8, place::kM9, place::kM10, place::kM11};
  // This has to be an ASSERT: with a shorter sect list the loop below would read past its end.
  ASSERT_EQ(std::size(keys), SectMgr::kSectKeys.size());
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(keys[i], SectMgr::kSectKeys[i]) << i;
  EXPECT_EQ(place::kM12, SectMgr::kSectM12);
  EXPECT_EQ(place::kM13, SectMgr::kSectM13);
}

TEST_F(CityRecordsTest, NamesTellOrdinaryCitiesListedCitiesAndFixedPlaces) {
  struct Case {
    std::string_view name;
    // The value of special is also the expected ordinary flag of a new record. Despite its name,
    // IsSpecialCity is true for a plain city such as kC10 and false for listed cities, sects and
    // kF6.
    bool special, ordinaryName, listed;
  };
  const Case cases[] = {
      {place::kC10, true, true, false},   // an ordinary city
      {place::kL4, false, true, true},    // a listed city
      {place::kF6, false, false, false},  // the library place
      {place::kF2, true, false, false},   // another fixed place
      {place::kM4, false, false, false},  // a sect
      {"", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(CtyMgr::IsSpecialCity(c.name), c.special);
    EXPECT_EQ(CtyMgr::IsOrdinaryCityName(c.name), c.ordinaryName);
    EXPECT_EQ(CtyMgr::IsListedPlaceName(c.name), c.listed);
    EXPECT_EQ(CtyInfo::Construct(std::string(c.name))->ordinary, c.special);
  }
  engine::Random generator;
  generator.Seed(3);
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(CtyMgr::IsListedPlaceName(CtyMgr::PickListedPlaceName()));
    EXPECT_TRUE(CtyMgr::IsListedPlaceName(CtyMgr::PickListedPlaceNameSeeded(generator)));
  }
}

TEST_F(CityRecordsTest, CountsAreHeldToTheirCaps) {
  auto home = CtyInfo::Construct(std::string(place::kM1));  // the player's sect's city
  auto other = CtyInfo::Construct(std::string(place::kC10));
  player->cityStockCap = 4;
  // The city of the player's sect holds three times the player's cap, 3 × 4 = 12; another city
  // holds the plain 4.
  EXPECT_EQ(home->GetStockCap(), 12);
  EXPECT_EQ(other->GetStockCap(), 4);
  home->stock = 2;
  home->AddCityStock(-5);
  EXPECT_EQ(home->stock, 0);
  home->AddCityStock(20);
  EXPECT_EQ(home->stock, 12);
  EXPECT_TRUE(home->IsCityStockFull());
  other->AddCityStock(1);
  EXPECT_EQ(other->GetStockRoom(), 3);

  player->stockDecayLevel = 1;  // stored int 26
  player->powerTier = 3;        // stored int 27: level cost (3 - 1) × (3 + 8) = 22
  // A new ordinary record already holds 15 resources, so this would make 115; the cap for these
  // player levels stops it at 37, which is 15 + 22.
  other->AddCityResourceCount(100);
  EXPECT_EQ(other->GetCityResourceCount(), 37);
  other->AddCityResourceCount(-50);
  EXPECT_EQ(other->GetCityResourceCount(), 0);

  other->SetCityGuardCount(0);
  other->AddCityGuardCount(-1);
  EXPECT_EQ(other->GetCityGuardCount(), 0);
  other->SetCityGuardCount(45);  // the setter keeps it
  EXPECT_EQ(other->GetCityGuardCount(), 45);
  // Only the adding method clamps: 45 + 1 = 46 is cut to 40, so adding a guard can lower a count
  // that was set too high.
  other->AddCityGuardCount(1);
  EXPECT_EQ(other->GetCityGuardCount(), 40);
}

TEST_F(CityRecordsTest, TheTableWritesOnlyWhatDiffersFromAFreshRecord) {
  auto ordinary = CtyInfo::Construct(std::string(place::kC10));
  const Json plain = ordinary->CtyInfoToTable();
  // An ordinary city still writes three entries when new: the last action step, its 15 resources
  // and its 40 guards. A new listed city writes just one.
  EXPECT_EQ(plain.size(), 3u);
  EXPECT_TRUE(plain.contains(CtyInfo::kKeyLastAction));
  EXPECT_EQ(plain[CtyInfo::kKeyResources], 15);
  EXPECT_EQ(plain[CtyInfo::kKeyGuards], 40);
  EXPECT_EQ(CtyInfo::Construct(std::string(place::kL4))->CtyInfoToTable().size(), 1u);

  ordinary->owner = std::string(place::kM3);
  ordinary->stock = 3;
  ordinary->level = 2;
  ordinary->battleState = -1;
  ordinary->siegeCountdown = 4;
  ordinary->SetLastActionStep(77);
  ordinary->SetCityGuardCount(12);
  const auto back = CtyInfo::CtyInfoFromTable(ordinary->CtyInfoToTable(), "9");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->owner, place::kM3);
  EXPECT_EQ(back->stock, 3);
  EXPECT_EQ(back->level, 2);
  EXPECT_EQ(back->battleState, -1);
  EXPECT_EQ(back->siegeCountdown, 4);
  EXPECT_EQ(back->lastActionStep, 77);
  EXPECT_EQ(back->GetCityGuardCount(), 12);
  EXPECT_EQ(CtyInfo::CtyInfoFromTable(Json::array(), "9"), nullptr);
}

TEST_F(CityRecordsTest, ASavedTableOutOfRangeIsHeldToItsRange) {
  // Bad values are corrected one by one instead of rejecting the table. Counts go to the nearest
  // bound, 99 guards to 40 and −3 resources to 0, but a siege state of 5 falls back to 0.
  const Json table = {{CtyInfo::kKeyGuards, 99}, {CtyInfo::kKeyResources, -3}, {CtyInfo::kKeyStock, -1},
                      {CtyInfo::kKeyLevel, -2},  {CtyInfo::kKeyCountdown, -4}, {CtyInfo::kKeySiege, 5},
                      {CtyInfo::kKeyOwner, "x"}};
  const auto city = CtyInfo::CtyInfoFromTable(table, "1");
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->GetCityGuardCount(), 40);
  EXPECT_EQ(city->GetCityResourceCount(), 0);
  EXPECT_EQ(city->stock, 0);
  EXPECT_EQ(city->level, 0);
  EXPECT_EQ(city->siegeCountdown, 0);
  EXPECT_EQ(city->battleState, 0);
  EXPECT_EQ(CtyInfo::CtyInfoFromTable({{CtyInfo::kKeyGuards, -7}, {CtyInfo::kKeySiege, -1}}, "1")->guardCount, 0);
  // −1 is a valid siege state, so negative values cannot simply be raised to 0 here as they are
  // for the counts.
  EXPECT_EQ(CtyInfo::CtyInfoFromTable({{CtyInfo::kKeySiege, -1}}, "1")->battleState, -1);
}

TEST_F(CityRecordsTest, ARecordReadFromASaveGetsItsNameFlagAndCapBackAtTheFirstRefresh) {
  player->cityStockCap = 5;
  auto listed = CtyMgr::GetInstanceCty().GetOrCreateCity(3, std::string(place::kL1));
  auto home = CtyMgr::GetInstanceCty().GetOrCreateCity(4, std::string(place::kM1));
  EXPECT_FALSE(listed->ordinary);
  // 15 is the full cap of this city, 3 × 5. The read must not cut it to the plain cap of 5 while
  // the record is named "4" and cannot yet be recognised as the sect's city.
  home->stock = 15;

  // The local pointers keep the old records alive after the table is emptied, so they can still be
  // written out below.
  player->cities.clear();
  const Json saved = {{"3", listed->CtyInfoToTable()}, {"4", home->CtyInfoToTable()}};
  for (const auto& [key, table] : saved.items()) player->cities[key] = CtyInfo::CtyInfoFromTable(table, key);
  EXPECT_EQ(player->cities["3"]->name, "3");  // named by its id until the map names it

  auto listedBack = CtyMgr::GetInstanceCty().GetOrCreateCity(3, std::string(place::kL1));
  auto homeBack = CtyMgr::GetInstanceCty().GetOrCreateCity(4, std::string(place::kM1));
  // The loaded record is completed in place rather than replaced, so pointers already held to it
  // stay current.
  EXPECT_EQ(listedBack, player->cities["3"]);
  EXPECT_EQ(listedBack->name, place::kL1);
  EXPECT_FALSE(listedBack->ordinary);
  EXPECT_EQ(homeBack->name, place::kM1);
  EXPECT_EQ(homeBack->GetStockCap(), 15);
  EXPECT_EQ(homeBack->stock, 15);
  // Named once: a later name changes nothing.
  EXPECT_EQ(CtyMgr::GetInstanceCty().GetOrCreateCity(3, "别处")->name, place::kL1);
}

TEST_F(CityRecordsTest, TheEventTimerWaitsForAStepThatAllowsTheUpdate) {
  AddMapCity(1, std::string(place::kC10), std::string(place::kM3) + "|" + std::string(place::kM5));
  AddMapCity(2, std::string(place::kC12), std::string(place::kM1) + "|" + std::string(place::kM3));
  AddMapCity(3, std::string(place::kC14), std::string(place::kM5));
  // An owner text of two names joined by a bar is a pending change. Three ticks take the timer
  // through 1 and 0 to −1, and while updates are not allowed the names stay joined and no tip
  // opens.
  player->cityEventTimer = 2;
  CtyMgr& mgr = CtyMgr::GetInstanceCty();
  mgr.TickCityEvents(false);
  mgr.TickCityEvents(false);
  mgr.TickCityEvents(false);
  EXPECT_EQ(player->cityEventTimer, -1);  // sinks below 0 while updates are not allowed
  EXPECT_EQ(ctl->bigMap->cityNodes[0]->ctyInfo->owner, std::string(place::kM3) + "|" + std::string(place::kM5));
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());

  // The overdue timer fires at the first tick that allows it. The new wait is 8 to 13 times 12,
  // hence the range and the remainder check.
  mgr.TickCityEvents(true);
  EXPECT_GE(player->cityEventTimer, 96);
  EXPECT_LE(player->cityEventTimer, 156);
  EXPECT_EQ(player->cityEventTimer % 12, 0);
  // The name after the bar becomes the sole owner; the city that had one owner keeps it.
  EXPECT_EQ(ctl->bigMap->cityNodes[0]->ctyInfo->owner, place::kM5);
  EXPECT_EQ(ctl->bigMap->cityNodes[1]->ctyInfo->owner, place::kM3);
  EXPECT_EQ(ctl->bigMap->cityNodes[2]->ctyInfo->owner, place::kM5);
  const std::string news = ctl->tipLayout->ContentText();
  const std::string took = std::string(place::kM3) + std::string(CtyMgr::kNewsTookMid) + std::string(place::kC10);
  const std::string lost = std::string(CtyMgr::kNewsLostHead) + std::string(place::kC12);
  ASSERT_NE(news.find(took), std::string::npos) << news;
  ASSERT_NE(news.find(lost), std::string::npos) << news;
  EXPECT_LT(news.find(took), news.find(lost));  // one tip, in map order
}

TEST_F(CityRecordsTest, DuringABattleTheEventTimerRunsAtHalfSpeed) {
  ctl->btlCtl = root->CreateChild("BtlCtl")->AddComponent<BtlCtl>();
  player->cityEventTimer = 3;
  CtyMgr& mgr = CtyMgr::GetInstanceCty();
  std::vector<int> timers;
  for (int step = 1; step <= 6; ++step) {
    // During a battle the parity of the day decides whether a tick counts, so the day must advance
    // with the ticks: on a day fixed at 1 the timer would never leave 3.
    player->day = step;
    mgr.TickCityEvents(false);
    timers.push_back(player->cityEventTimer);
  }
  // Odd steps keep the timer; it reaches 0 on the third even step.
  EXPECT_EQ(timers, (std::vector<int>{3, 2, 2, 1, 1, 0}));

  ctl->btlCtl->GetObject()->SetActive(false);  // the battle is over: full speed
  // Day 7 is odd, so under the battle rule the timer would stay at 0. Reaching −1 shows that an
  // inactive battle object ends the slowdown even though btlCtl is still set.
  player->day = 7;
  mgr.TickCityEvents(false);
  EXPECT_EQ(player->cityEventTimer, -1);
}

TEST_F(CityRecordsTest, TheSeededGeneratorFollowsTheSaveAndTheTaskPosition) {
  player->rollBase = 1000;
  player->taskQueueIndex = 2;
  engine::Random made = CtyMgr::GetInstanceCty().MakeSeededRandom(5);
  // The seed is the argument plus rollBase minus 89 for each task position: 5 + 1000 − 178 = 827.
  engine::Random expected(5 + 1000 - 89 * 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(made.NextU32(), expected.NextU32());
  // Below zero the seed wraps, as the save's other generators do.
  player->taskQueueIndex = 100;
  engine::Random wrapped = CtyMgr::GetInstanceCty().MakeSeededRandom(0);
  // 1000 − 8900 = −7900, which becomes 4294959396 as an unsigned 32-bit seed.
  engine::Random wrappedExpected(static_cast<uint32_t>(1000 - 8900));
  EXPECT_EQ(wrapped.NextU32(), wrappedExpected.NextU32());
}

TEST_F(CityRecordsTest, AnUpdateWithoutChangesSaysSoAndAnIdleTableZeroesTheTimer) {
  AddMapCity(1, std::string(place::kC10), std::string(place::kM5));
  player->cityEventTimer = 1;
  // The timer goes from 1 to 0 and the update runs, but a single owner has no successor. The tip
  // then shows the fixed empty text instead of staying closed.
  CtyMgr::GetInstanceCty().TickCityEvents(true);
  EXPECT_EQ(ctl->tipLayout->ContentText(), CtyMgr::kNewsEmpty);

  player->cityEventTimer = 50;
  CtyMgr::GetInstanceCty().ResetEventTimerIfIdle(false);  // an owner, but no pending change
  EXPECT_EQ(player->cityEventTimer, 0);
  player->cityEventTimer = 50;
  CtyMgr::GetInstanceCty().ResetEventTimerIfIdle(true);
  EXPECT_EQ(player->cityEventTimer, 50);
}

TEST_F(CityRecordsTest, AThreatenedCityFallsAtTheFirstTickingStepOfTheLateWorld) {
  struct Case {
    std::string_view name;
    int state, mzww, mzwwMax;
  };
  // Read before the loop because each case lowers them; without the reset at the top of the loop
  // the second case would start from the losses of the first.
  const int mzww = player->mzww, mzwwMax = player->mzwwMax;
  ctl->btnMHJT = root->CreateChild("btnMHJT")->AddComponent<engine::Button>();
  ctl->btnMHJT->GetObject()->SetActive(false);
  // The price depends on whose city falls. Another city ends in state 2 and takes 30 from both
  // mzww and mzwwMax; the city of the player's sect returns to state 0, takes 70 from mzww and
  // leaves mzwwMax alone.
  for (const Case c : {Case{place::kC10, 2, mzww - 30, mzwwMax - 30}, Case{place::kM1, 0, mzww - 70, mzwwMax}}) {
    SCOPED_TRACE(std::string(c.name));
    player->mzww = mzww;
    player->mzwwMax = mzwwMax;
    player->mhjtShown = 0;
    auto city = CtyInfo::Construct(std::string(c.name));
    city->battleState = 1;
    ctl->ktmCtyInfo = city;
    player->mhjtStage = 2;
    CtyMgr::GetInstanceCty().TickCityEvents(true);  // not yet the late world: the timer runs
    EXPECT_EQ(city->siegeCountdown, 0);
    EXPECT_EQ(ctl->ktmCtyInfo, city);

    player->mhjtStage = 3;
    // Taken after the stage 2 tick, which may move the timer. The tick that settles the threat
    // takes the countdown from 0 to −1 and must leave the event timer untouched.
    const int timer = player->cityEventTimer;
    CtyMgr::GetInstanceCty().TickCityEvents(true);
    EXPECT_EQ(player->cityEventTimer, timer);
    EXPECT_EQ(city->siegeCountdown, -1);
    EXPECT_EQ(city->battleState, c.state);
    EXPECT_EQ(ctl->ktmCtyInfo, nullptr);
    EXPECT_EQ(player->mzww, c.mzww);
    EXPECT_EQ(player->mzwwMax, c.mzwwMax);
    EXPECT_EQ(player->mhjtShown, 1);  // the random challenge opens
    EXPECT_TRUE(ctl->btnMHJT->GetObject()->ActiveSelf());
    EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
    // The tip and the button are put back so that the next case cannot pass on what this one left
    // open.
    ctl->tipLayout->Close(true);
    ctl->btnMHJT->GetObject()->SetActive(false);
  }
  CtyMgr::GetInstanceCty().ResolveCityThreat(true);  // no threatened city: nothing
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());
}

TEST_F(CityRecordsTest, ACityBattleHasTheSidesOfItsOwners) {
  CtyMgr& mgr = CtyMgr::GetInstanceCty();
  const std::string mine(place::kM1), a(place::kM3), b(place::kM5);
  auto city = mgr.GetOrCreateCity(7, std::string(place::kC10));
  // The key is the record's index written as text, so "7" finds the city made above and "8" finds
  // nothing.
  EXPECT_EQ(mgr.BuildCityBattle("8"), nullptr);  // no record
  EXPECT_EQ(mgr.BuildCityBattle("7"), nullptr);  // nobody holds it
  city->owner = mine;
  EXPECT_EQ(mgr.BuildCityBattle("7"), nullptr);  // the player's own

  city->owner = a;
  auto held = mgr.BuildCityBattle("7");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->kind, BtlInfo::Type::DiJudian);
  EXPECT_EQ(held->groups.size(), 2u);
  // Fought at the city: its name, its id and its own record.
  EXPECT_EQ(held->placeName, std::string(place::kC10));
  EXPECT_EQ(held->placeIndex, 7);
  EXPECT_EQ(held->cityInfo, city);

  city->owner = a + "|" + b;
  auto contested = mgr.BuildCityBattle("7");
  ASSERT_NE(contested, nullptr);
  EXPECT_EQ(contested->kind, BtlInfo::Type::ZDJD);
  EXPECT_EQ(contested->groups.size(), 3u);

  // The groups are the player's side plus one for each other owner: one foreign holder gives 2,
  // two give 3. Here the player's sect is itself an owner and is not added twice, so there are 2
  // again, with its own group first.
  city->owner = mine + "|" + b;
  auto defended = mgr.BuildCityBattle("7");
  ASSERT_NE(defended, nullptr);
  EXPECT_EQ(defended->kind, BtlInfo::Type::ZDJD);
  ASSERT_EQ(defended->groups.size(), 2u);
  const BtlInfo::KeyList& own = *defended->groups[0];
  EXPECT_EQ(std::count(own.begin(), own.end(), SectMgr::DiscipleId(mine)), 3);
}

}  // namespace
}  // namespace game
