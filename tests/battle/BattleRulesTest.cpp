// Battle rules measured to the value: armour taken off a blow with and without a block, the
// sect seat's round heal and who gets it, and the sides' fielding caps for every way a unit
// enters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "battle/MpEftItem.h"
#include "data/GoodsItem.h"
#include "data/UnitType.h"
#include "support/BattleTestSupport.h"
#include "world/HeroRecord.h"

namespace game::test {
namespace {

using Keys = BtlInfo::KeyList;

class ArmourTest : public BattleTest {};

// A follow-up blow never misses nor crits, so the armour is the only thing between the
// blow and the defender. A defence of 3000 against attack value 2950 lets half pass; the
// attacker's defence of 1 makes the block all but certain for a human.
TEST_F(ArmourTest, TheArmourAmountComesOffAfterTheBlockAndBeforeTheDefence) {
  struct Row {
    int armour;   // amount; -1: no armour at all
    bool human;   // a human defender blocks, a beast never does
    bool real;    // a real hit is never blocked and meets half the defence (3000 / 4500 passes)
    bool sealed;  // sealed armour still takes its amount off
    int dealt;
  };
  const Row rows[] = {
      {-1, false, false, false, 500},  {0, false, false, false, 500},  {60, false, false, false, 470},
      {250, false, false, false, 375}, {1000, false, false, false, 0}, {5000, false, false, false, 0},
      {-1, true, false, false, 200},   {60, true, false, false, 170},  {250, true, false, false, 75},
      {400, true, false, false, 0},    {999, true, false, false, 0},   {60, true, false, true, 170},
      {-1, true, true, false, 666},    {100, true, true, false, 600},  {400, true, true, true, 400},
  };
  for (const Row& row : rows) {
    FreshBattle();
    BtlUnit* a = AddUnit("a", sideA, Stats{1000, 2950, 1});
    BtlUnit* x = AddUnit("x", sideB, Stats{100000, 100, 3000});
    Rec(x).SetUnitType(row.human ? UnitType::Human : UnitType::Animal);
    if (row.armour >= 0) {
      auto armour = std::make_shared<GoodsItem>();
      armour->amount = row.armour;
      armour->used = row.sealed;
      Rec(x).bag->carriedItems.push_back(armour);
      x->mCurrArmor = std::dynamic_pointer_cast<GoodsItem>(Rec(x).bag->WalkList3());
      ASSERT_TRUE(x->mCurrArmor);
    }
    const int before = Hp(x);
    const int dealt = x->ResolveIncomingAttack(a, 1000, row.real ? DamageType::Real : DamageType::Normal,
                                               AttackType::Continue, nullptr);
    EXPECT_EQ(dealt, row.dealt) << row.armour << (row.human ? " human" : " beast") << (row.real ? " real" : "")
                                << (row.sealed ? " sealed" : "");
    EXPECT_EQ(Hp(x), before - row.dealt) << "armour never turns a blow into healing";
  }
}

class SeatAndSidesTest : public BattleSceneTest {
 protected:
  // Every unit has had its turn: the loop's next pick closes the round.
  void CloseRound() {
    for (const auto& ref : battle->allUnits) {
      if (BtlUnit* u = ref.Get()) u->hasRun = 1;
    }
    battle->mCurrUnit = nullptr;
    battle->mIsNewRound = false;
    battle->preUnits.clear();
    battle->PickNextUnitOrStartRound();
  }
  static int HpOf(BtlUnit* u) { return u->GetUnitRecord()->GetCurrentHp(); }
  static void Wound(BtlUnit* u, int hp) { u->GetUnitRecord()->hp = hp; }
};

TEST_F(SeatAndSidesTest, TheSixthSeatHealsAQuarterOfTheFavouredUnitsEachRoundAndNoOneElse) {
  battle->StartBattle(Info());
  battle->SetPause(true);
  battle->mpEftItem = std::make_shared<MpEftItem>(MpEftItem::Construct(MpEftItem::kSectKeys[5]));
  battle->mpEftItem->favouredKey = "home";
  // Max HP 500 each: a quarter is 125.
  BtlUnit* wounded = Unit("home", Point("ping_a"));
  BtlUnit* nearlyWhole = Unit("home", Point("ping_b"));
  BtlUnit* fallen = Unit("home", nullptr);
  BtlUnit* guest = Unit("guest", nullptr);
  BtlUnit* guestFar = Unit("home_1", nullptr);  // a numbered id is another side
  Wound(wounded, 100);
  Wound(nearlyWhole, 450);
  Wound(guest, 100);
  Wound(guestFar, 100);
  fallen->TakeDamage(-500, nullptr, nullptr, false, DamageType::Normal, false, false);
  ASSERT_TRUE(fallen->IsDead());
  const int round = battle->round;
  CloseRound();
  ASSERT_EQ(battle->round, round + 1);
  EXPECT_EQ(HpOf(wounded), 225);
  EXPECT_EQ(HpOf(nearlyWhole), 500) << "the heal stops at the maximum";
  EXPECT_EQ(HpOf(fallen), 0) << "the fallen stay down";
  EXPECT_EQ(HpOf(guest), 100);
  EXPECT_EQ(HpOf(guestFar), 100);
  CloseRound();
  EXPECT_EQ(HpOf(wounded), 350) << "again at the next round";
  EXPECT_EQ(HpOf(guest), 100);
  // Another seat's effect heals no one.
  battle->mpEftItem = std::make_shared<MpEftItem>(MpEftItem::Construct(MpEftItem::kSectKeys[3]));
  battle->mpEftItem->favouredKey = "home";
  CloseRound();
  EXPECT_EQ(HpOf(wounded), 350);
}

// Each way a unit enters a side, with the side's cap: three, four for the occupants.
TEST_F(SeatAndSidesTest, NoWayOfFieldingPutsMoreUnitsOnASideThanItsCap) {
  struct Row {
    const char* way;
    int side;  // index in allGroup: 0 the occupants
    int fielded;
  };
  const Row rows[] = {
      {"reserve", 0, 4}, {"reserve", 2, 3}, {"challenger", 0, 4}, {"challenger", 2, 3}, {"next", 2, 3}, {"next", 3, 3},
  };
  for (const Row& row : rows) {
    auto info = Info();
    info->AddEnemyGroup(Keys(8, BtlInfo::GenericKey("某地")));
    info->AddEnemyGroup(Keys(8, BtlInfo::GenericKey("某地")));
    info->AddOccupants(Keys(8, BtlInfo::GenericKey("某地")));
    battle->StartBattle(info);
    battle->SetPause(true);
    BtlGroup& side = *battle->allGroup[static_cast<size_t>(row.side)];
    side.reserve->assign(8, BtlInfo::GenericKey("某地"));
    const std::string way = row.way;
    for (int i = 0; i < 8; ++i) {
      if (way == "reserve") {
        side.TrySpawnFromReserve(false, true, nullptr);
      } else if (way == "challenger") {
        auto record = std::make_shared<UnitData>();
        record->unitId = "challenger";
        record->SetHpPoints(100, true);
        side.SpawnUnitAt(nullptr, record, false, true, nullptr);
      } else {
        side.SpawnNext(false, 3, false);
      }
    }
    EXPECT_EQ(static_cast<int>(side.units.size()), row.fielded) << row.way << " " << row.side;
    EXPECT_EQ(side.reserve->size(), static_cast<size_t>(8 - row.fielded)) << row.way << " " << row.side;
    battle->EndBattle();
  }
}

TEST_F(SeatAndSidesTest, TheRoundsDeploymentFillsEachSideToItsCapAndTheFieldToSeven) {
  auto info = Info();
  info->AddEnemyGroup(Keys(8, BtlInfo::GenericKey("某地")));
  info->AddEnemyGroup(Keys(8, BtlInfo::GenericKey("某地")));
  info->AddOccupants(Keys(8, BtlInfo::GenericKey("某地")));
  battle->StartBattle(info);
  battle->SetPause(true);
  battle->allGroup[1]->AddReserve(Keys(8, BtlInfo::GenericKey("某地")));
  for (int round = 0; round < 12; ++round) {
    battle->DeployRoundUnits(false);
    int total = 0;
    for (size_t i = 0; i < battle->allGroup.size(); ++i) {
      const int cap = battle->allGroup[i] == battle->orgGroup ? 4 : 3;
      EXPECT_LE(static_cast<int>(battle->allGroup[i]->units.size()), cap) << i;
      total += static_cast<int>(battle->allGroup[i]->units.size());
    }
    EXPECT_LE(static_cast<int>(battle->allUnits.size()), 7) << round;
    EXPECT_EQ(static_cast<int>(battle->allUnits.size()), total);
  }
  EXPECT_EQ(battle->allUnits.size(), 7u) << "the field fills up to seven";
}

}  // namespace
}  // namespace game::test
