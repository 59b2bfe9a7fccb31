// The player record's upkeep: real seconds into the clock, game minutes with their gains,
// and the city stock decay.

#include <gtest/gtest.h>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "skills/Skill.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"
#include "support/GameReset.h"
#include "support/SceneHeld.h"
#include "world/CtyInfo.h"

namespace game {
namespace {

// Ties a record to a controller with a tip panel, because upkeep reports its gains there. There is
// no hero at first: the tests add one when minutes should start to count.
class PlayerUpkeep : public test::ResetTest {
 protected:
  void SetUp() override {
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->tipLayout = TipLayout::Build(engine::Object::Create("Canvas"));
    data = std::make_shared<PlayerData>();
    ctl->playerData = data;
    data->gameCtl = ctl.get();
  }
  void TearDown() override {
    // Members outlive TearDown, so the controller is let go by hand before the base class resets
    // what it may still be using.
    ctl.reset();
    test::ResetTest::TearDown();
  }

  // Gives the hero one move to train. Its experience is noted at the start, so the tests measure
  // gains and do not depend on the value the factory begins with.
  void GiveHero(int sectRank) {
    data->hero = std::make_shared<UnitData>();
    data->hero->sectRank = sectRank;
    move = SkillFactory::CreateSkillByTextExp(SkillCatalogue::NameOf(TJEnum::ZS_CYJF), 0);
    data->hero->zsSkills.push_back(move);
    startExp = move->GetExp();
  }

  test::SceneHeld<GameCtl> ctl;
  std::shared_ptr<PlayerData> data;
  std::shared_ptr<Skill> move;
  int startExp = 0;
};

TEST_F(PlayerUpkeep, SixtySecondsMakeAMinuteWithItsGains) {
  GiveHero(2);  // gain per minute: (2 x 0.25 + 1) x lvTimed 1 = 1.5, so 1 for one minute
  for (int i = 0; i < 59; ++i) data->AdvanceTime(1, false);
  EXPECT_EQ(data->minutesPlayed, 0);
  // The clock takes raw seconds at once, while minutes and gains wait for a full 60.
  EXPECT_EQ(data->clock, 59);
  data->AdvanceTime(1, false);
  EXPECT_EQ(data->minutesPlayed, 1);
  EXPECT_EQ(data->resTimed, 1);
  EXPECT_EQ(move->GetExp() - startExp, 1);
  EXPECT_FALSE(ctl->tipLayout->IsShowing());
}

TEST_F(PlayerUpkeep, AnHourAwayCountsSixtyMinutesInOneStepWithOneTipText) {
  GiveHero(2);
  data->AdvanceTime(3600, true);
  EXPECT_EQ(data->minutesPlayed, 60);
  // The 60 minutes are multiplied before rounding: 60 x 1.5 = 90. Rounding minute by minute would
  // give 60.
  EXPECT_EQ(data->resTimed, 90);
  EXPECT_EQ(move->GetExp() - startExp, 60);
  ASSERT_TRUE(ctl->tipLayout->IsTipShowing());
  const std::string text = ctl->tipLayout->ContentText();
  EXPECT_NE(text.find("90"), std::string::npos);
  EXPECT_NE(text.find("招式修炼经验+60"), std::string::npos);
}

TEST_F(PlayerUpkeep, WithoutAHeroSecondsWaitForOne) {
  data->AdvanceTime(150, false);
  EXPECT_EQ(data->minutesPlayed, 0);
  EXPECT_EQ(data->secondsCarry, 150);
  GiveHero(0);
  data->AdvanceTime(1, false);
  // The 150 waiting seconds and the new one make 151, which is two minutes with 31 left over.
  EXPECT_EQ(data->minutesPlayed, 2);
  EXPECT_EQ(data->secondsCarry, 31);
}

TEST_F(PlayerUpkeep, AtItsCapTheGainIsRefusedAndTheTipSaysFull) {
  GiveHero(0);
  data->resTimed = data->GetResource5Cap();
  data->AdvanceTime(60, true);
  EXPECT_EQ(data->resTimed, data->GetResource5Cap());
  EXPECT_NE(ctl->tipLayout->ContentText().find("门派积累已满"), std::string::npos);
}

TEST_F(PlayerUpkeep, DecayPeriodsInSinglePrecision) {
  // Exact arithmetic would take 84 off per level, giving 948 at level 3 and 24 at level 14. Single
  // precision lands just below both, and cutting to a whole number gives 947 and 23. A change to
  // double would alter these periods.
  const std::pair<int, int> cases[] = {{0, 1200}, {1, 1116}, {2, 1032}, {3, 947}, {4, 864}, {5, 780}, {14, 23}};
  for (auto [level, period] : cases) {
    data->stockDecayLevel = level;
    EXPECT_EQ(data->StockDecayPeriod(), period) << level;
  }
  data->stockDecayLevel = 15;
  EXPECT_LE(data->StockDecayPeriod(), 0);
}

TEST_F(PlayerUpkeep, ThreePeriodsAtOnceLowerEachStockByOne) {
  data->stockDecayLevel = 0;
  auto a = std::make_shared<CtyInfo>();
  a->stock = 5;
  auto b = std::make_shared<CtyInfo>();
  b->stock = 0;
  data->cities = {{"a", a}, {"b", b}};
  // 3610 seconds hold three periods, but a call lowers a stock by one at most and never below 0.
  // The three periods are used up all the same, and the 10 seconds over are kept.
  data->TickCityStock(3 * 1200 + 10);
  EXPECT_EQ(a->stock, 4);
  EXPECT_EQ(b->stock, 0);
  EXPECT_EQ(data->stockSeconds, 10);
  // At this level the period is not positive, which must switch decay off and not be divided by or
  // looped on.
  data->stockDecayLevel = 15;
  data->TickCityStock(100000);
  EXPECT_EQ(a->stock, 4);
}

TEST_F(PlayerUpkeep, AStepOfWorldTimeChangesOnlyTheDay) {
  // World time and played time are separate counts: a day passes here without seconds or minutes,
  // so nothing that hangs on minutes is paid out.
  data->IncrementCounter();
  EXPECT_EQ(data->day, 1);
  EXPECT_EQ(data->clock, 0);
  EXPECT_EQ(data->minutesPlayed, 0);
}

}  // namespace
}  // namespace game
