/*
 * Checks how a unit gains levels, experience and favour, how its combat power is scaled, and what
 * a new unit starts with. Level follows from exp, one level per 946 points, so PlayerUnit places a
 * unit at a level by writing exp. SetLevel and AddExp also post level-up messages, which a
 * MessageRecorder counts and which is therefore created before the calls it watches. AddMeter also
 * writes to the sect manager, whose table is read back at the end of the favour test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "data/BWItem.h"
#include "data/UnitData.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// A player unit that can receive experience: 100 HP, full.
std::shared_ptr<UnitData> PlayerUnit(int level = 1) {
  auto u = std::make_shared<UnitData>();
  u->unitId = "hero";
  u->isPlayerUnit = true;
  u->SetHpPoints(100, true);
  // Puts the unit at the very start of its level: level 1 gives 0 and level 20 gives 19 * 946, so
  // a level-up needs a full 946 points of gain.
  u->exp = (level - 1) * UnitData::expPerLevel;
  return u;
}

TEST(UnitDataLevelTest, LevelFollowsExperienceUpTo200) {
  struct Case {
    int exp, level;
  };
  // The level is exp / 946 + 1 in whole numbers, held at 200: 945 still gives 1, 946 gives 2, and
  // 5000 points beyond 199 * 946 change nothing.
  for (const Case& c : {Case{0, 1}, Case{945, 1}, Case{946, 2}, Case{199 * 946, 200}, Case{199 * 946 + 5000, 200}}) {
    UnitData u;
    u.exp = c.exp;
    EXPECT_EQ(u.GetLevel(), c.level) << c.exp;
  }
}

TEST(UnitDataLevelTest, SetLevelCapsAndNotifiesPlayerUnitsOnly) {
  MessageRecorder rec;
  UnitData other;
  other.SetLevel(250);
  EXPECT_EQ(other.exp, 199 * 946);
  EXPECT_EQ(rec.Count(Type::Unit_LvUp), 0);

  UnitData mine;
  mine.isPlayerUnit = true;
  mine.unitId = "hero";
  mine.SetLevel(250);
  mine.SetLevel(250);  // posts even when the level does not rise
  mine.SetLevel(1);    // level 1 posts nothing
  EXPECT_EQ(mine.exp, 0);
  // Three calls, two posts: the second call at the cap posts again, the drop to level 1 does not.
  // The count is asserted first because the next line indexes posts[0].
  ASSERT_EQ(rec.Count(Type::Unit_LvUp), 2);
  EXPECT_EQ(*PayloadAs<std::string>(rec.posts[0].payload), "hero");
}

TEST(UnitDataExpTest, DiminishingGainRule) {
  struct Case {
    const char* what;
    int level, amount, expGain, levelsGained;
  };
  // The part below a whole level is paid first, then the whole levels, and each part pays int(f *
  // part / level) but at least 1. At level 40, 946 * 2 leaves a rest of 0, which pays 1, and each
  // whole level pays int(0.56 * 946 / 40) = 13, so 27 in total.
  const Case cases[] = {
      {"one point at level 1", 1, 1, 1, 0},
      {"exactly one level at level 1: 1 for the rest, then 946", 1, 946, 947, 1},
      {"a remainder below a level", 1, 500, 500, 0},
      {"remainder at level 20: f = 0.77", 20, 900, 34, 0},  // int(0.77 * 900 / 20)
      {"whole levels at level 40: f = 0.56", 40, 946 * 2, 1 + 13 + 13, 0},
      {"level 100: the factor floors at 0.04", 100, 946, 1 + 1, 0},  // int(0.04*946/100) = 0
      {"small remainder at level 5 gives 1", 5, 9, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageRecorder rec;
    auto u = PlayerUnit(c.level);
    const int before = u->exp;
    EXPECT_EQ(u->AddExp(c.amount), c.levelsGained);
    EXPECT_EQ(u->exp - before, c.expGain);
    EXPECT_EQ(rec.Count(Type::Unit_LvUp), c.levelsGained > 0 ? 1 : 0);
  }
}

TEST(UnitDataExpTest, LevelsAreReadAnewForEachWholeLevel) {
  // Three levels' worth from level 1: 1 for the empty rest, then 946 at level 1 and
  // 946 / 2 twice at level 2: 1 + 946 + 473 + 473 = 1893, level 3.
  MessageRecorder rec;
  auto u = PlayerUnit(1);
  // The running experience is 1, 947, 1420, 1893. At 1420 the unit is still level 2, so the last
  // part is halved too; 1893 / 946 + 1 is level 3. Two levels gained in one call still make a
  // single message.
  EXPECT_EQ(u->AddExp(946 * 3), 2);
  EXPECT_EQ(u->exp, 1893);
  ASSERT_EQ(rec.Count(Type::Unit_LvUp), 1);
}

TEST(UnitDataExpTest, NothingForOthersTheFallenOrTheCapped) {
  MessageRecorder rec;
  auto notMine = PlayerUnit();
  notMine->isPlayerUnit = false;
  EXPECT_EQ(notMine->AddExp(5000), 0);
  EXPECT_EQ(notMine->exp, 0);

  auto fallen = PlayerUnit();
  fallen->ClearHp();
  EXPECT_EQ(fallen->AddExp(5000), 0);
  EXPECT_EQ(fallen->exp, 0);

  auto capped = PlayerUnit(200);
  EXPECT_EQ(capped->AddExp(5000), 0);
  EXPECT_EQ(capped->exp, 199 * 946);

  EXPECT_EQ(PlayerUnit()->AddExp(0), 0);
  EXPECT_EQ(rec.Count(Type::Unit_LvUp), 0);
}

TEST(UnitDataFavourTest, GiftsScaleAcrossSexesAndStayInBounds) {
  UnitData u;
  u.unitId = "n_liu";
  u.sex = 0;
  // The first argument is compared with the unit's own sex: 1 against 0 differs, so 100 becomes
  // 150, while 0 against 0 stays 100.
  EXPECT_EQ(u.AddMeter(1, 100), 150);
  EXPECT_EQ(u.favour, 150);
  EXPECT_EQ(u.AddMeter(0, 100), 100);
  EXPECT_EQ(u.favour, 250);
  // The return value is the change before the bounds are applied: 250 - 400 stops at 0, yet -400
  // comes back, not -250.
  EXPECT_EQ(u.AddMeter(1, -400), -400);  // a loss is never scaled
  EXPECT_EQ(u.favour, 0);
  u.AddMeter(0, 50000);
  EXPECT_EQ(u.favour, 20000);
  EXPECT_FLOAT_EQ(u.GetMeterRatio(), 1.0f);
  // The sect manager keeps the favour, so the person comes back with it.
  EXPECT_EQ(SectMgr::GetInstanceSect().GetUnitValues().at("n_liu"), "20000");

  u.SetGrade(5);
  EXPECT_EQ(u.GetStoredInt23(), 50000);
  EXPECT_EQ(u.GetStoredInt61(), 5);
}

class UnitDataPowerTest : public WithController {};

TEST_F(UnitDataPowerTest, ScaledPowerByKindAndTier) {
  // Combat power 101: all four stats 0 would give too little, so use max HP alone:
  // int(0.23 * 1318 / 3) = 101.
  auto make = [](UnitType type, bool special) {
    auto u = std::make_shared<UnitData>();
    u->SetUnitType(type);
    u->isSpecial = special;
    u->SetHpPoints(1318, true);
    return u;
  };
  ASSERT_EQ(make(UnitType::Human, false)->GetCombatPower(), 101);

  struct Case {
    UnitType type;
    bool special;
    int tier;
    int power;
  };
  // An ordinary animal counts half, a special one double, and tier 8 doubles the result. The
  // animal at tier 8 gives 101, not 100: halving 101 to 50 before doubling would lose a point to
  // rounding.
  const Case cases[] = {
      {UnitType::Animal, false, 1, 50}, {UnitType::Animal, true, 1, 202}, {UnitType::Human, false, 1, 101},
      {UnitType::Human, false, 7, 101}, {UnitType::Human, false, 8, 202}, {UnitType::Animal, false, 8, 101},
  };
  for (const Case& c : cases) {
    // The tier is read from the fixture's player data, not from the unit, so it has to be set
    // before GetScaledPower is called.
    data->powerTier = c.tier;
    EXPECT_EQ(make(c.type, c.special)->GetScaledPower(), c.power) << static_cast<int>(c.type) << c.special << c.tier;
  }
}

TEST(UnitDataRecordTest, NewUnitDefaultsAndTreasureOnFirstUse) {
  UnitData u;
  EXPECT_EQ(u.moveRange, 280);
  EXPECT_EQ(u.grade, 2);
  EXPECT_EQ(u.favourMax, 20000);
  EXPECT_EQ(u.dtMax, 24);
  EXPECT_EQ(u.GetUnitType(), UnitType::Human);
  EXPECT_FLOAT_EQ(u.damageFactor, 0.1f);
  EXPECT_EQ(u.baoWu, nullptr);
  const auto& bw = u.GetBaoWu();
  ASSERT_NE(bw, nullptr);
  EXPECT_EQ(bw->pj, 1);
  EXPECT_EQ(u.GetBaoWu(), bw);
  EXPECT_EQ(u.GetLevelProgressText(), "0.00");
  // 473 points into level 2 is half of 946, hence 50.00; the text shows progress within the level,
  // not total experience.
  u.exp = 946 + 473;
  EXPECT_EQ(u.GetLevelProgressText(), "50.00");
}

}  // namespace
}  // namespace game::test
