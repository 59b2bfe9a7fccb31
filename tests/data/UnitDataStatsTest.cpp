/*
 * Checks the arithmetic that turns a unit's points, level, growth, treasure affixes and buffs into
 * fighting stats, along with the rules for HP, proficiencies, level growth and battle reset.
 * Points come first, then growth and flat affixes, then the percentage affixes, and buffs go on
 * top of that base. Fractions are cut off toward zero, and many expected values depend on it.
 * Units are built inside the tests without a reset fixture, so a test that reads a global switch
 * has to set it itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "core/GameGlobals.h"
#include "data/BWItem.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game::test {
namespace {

// Sets the lowest experience of the level: level 1 is 0 exp and level 11 is ten times expPerLevel.
// The same unit is returned by reference.
UnitData& AtLevel(UnitData& u, int level) {
  u.exp = (level - 1) * UnitData::expPerLevel;
  return u;
}

TEST(UnitDataStatsTest, MaxHpAndBaseStatsTakeGrowthAndTreasure) {
  UnitData u;
  AtLevel(u, 11);
  u.hpPoints = 1000;
  u.growth.SetAll(10, 5, 0, 0, 0);
  u.GetBaoWu()->maxHp = 25;
  // Growth counts the full level, not the levels gained: 1000 + 10 * 11 = 1110.
  EXPECT_EQ(u.GetHpBase(), 1110);
  EXPECT_EQ(u.GetMaxHp(), 1387);  // int(1110 * 1.25)

  UnitData a;
  AtLevel(a, 3);
  a.atkPoints = 100;
  a.growth.SetAll(0, 5, 0, 0, 0);
  a.GetBaoWu()->atkD = 20;
  a.GetBaoWu()->atk = 150;
  // (100 + 5 * 3 + 20) = 135 before the percentage. The atk affix is in thousandths, so 150 means
  // +15%, whereas maxHp above is in hundredths.
  EXPECT_EQ(a.GetBaseStat1(), 155);  // int(135 * 1.15)

  // Each stat reads its own points, growth and affixes.
  UnitData b;
  b.defPoints = 10;
  b.spdPoints = 20;
  b.nlPoints = 30;
  b.growth.SetAll(0, 0, 1, 2, 3);
  b.GetBaoWu()->spdD = 8;
  b.GetBaoWu()->nl = 500;
  EXPECT_EQ(b.GetBaseStat2(), 11);
  // 20 points + 2 growth at level 1 + 8 flat = 30.
  EXPECT_EQ(b.GetBaseStat3(), 30);
  EXPECT_EQ(b.GetBaseStat4(), 49);  // int(33 * 1.5)
}

TEST(UnitDataStatsTest, BuffsAreCappedAtThreeTimesBaseAndNeverBelowZero) {
  UnitData u;
  u.atkPoints = 100;
  u.atkBuff = 250;
  // The adder returns the resulting buff, not the amount added: only 50 of the 100 fits under 3 x
  // 100.
  EXPECT_EQ(u.AddStatBuff1(100), 300);
  // 300 - 500 would leave -200, so the buff stops at minus the base and the stat reads exactly 0.
  EXPECT_EQ(u.AddStatBuff1(-500), -100);  // 100 - 200 is below 1
  EXPECT_EQ(u.GetStat1(), 0);
  EXPECT_EQ(u.GetHighestStat(), 0);

  u.defPoints = 40;
  EXPECT_EQ(u.AddStatBuff2(50), 50);
  EXPECT_EQ(u.GetStat2(), 90);
  u.spdPoints = 10;
  EXPECT_EQ(u.AddStatBuff3(20), 20);  // (0 + 20) / 10 is below 3
  EXPECT_EQ(u.AddStatBuff3(20), 30);  // 40 / 10 reaches 3: held at 3 x base
  u.nlPoints = 70;
  // The four stats are now 0, 90, 40 and 70.
  EXPECT_EQ(u.GetHighestStat(), 90);

  EXPECT_EQ(UnitData::CapBuffAmount(-5, 0, 10), -5);
  EXPECT_EQ(UnitData::CapBuffAmount(10, 10, 10), 10);  // 20 / 10 below 3
  EXPECT_EQ(UnitData::CapBuffAmount(30, 10, 10), 20);  // 3 x 10 - 10
}

TEST(UnitDataStatsTest, CombatStatsAndDecay) {
  UnitData u;
  u.pierceRate = 80;
  u.pierceRateBuff = 50;
  EXPECT_EQ(u.GetClampedPercent(), 100);
  u.pierceRateBuff = -90;
  EXPECT_EQ(u.GetClampedPercent(), 0);
  u.accuracyBuff = -150;
  EXPECT_EQ(u.GetStatWithBonus35(), 0);
  u.critRate = 5;
  u.AddPendingValue(7);
  EXPECT_EQ(u.GetStat5(), 12);
  u.pierce = 10;
  // The stored buff may go below zero, since only the reader clamps: 10 - 25 reads as 0 on the
  // next line.
  EXPECT_EQ(u.AddRunningTotal(-25), -25);
  EXPECT_EQ(u.GetStatWithBonus39(), 0);

  u.atkPoints = 1000;
  // A base of 1000 keeps the buff of 99 far below its cap, so the decay starts from 99 exactly.
  u.AddStatBuff1(99);
  u.evasionBuff = -9;
  u.DecayBuffs();
  EXPECT_EQ(u.atkBuff, 79);      // int(99 * 0.8)
  EXPECT_EQ(u.evasionBuff, -7);  // toward zero
  EXPECT_EQ(u.pierceBuff, -25);  // left alone
}

TEST(UnitDataStatsTest, ProficienciesTrainOnlyOnPlayerUnitsWithinBounds) {
  UnitData u;
  // A unit that is not the player's gains nothing, and the call returns the unchanged 0.
  EXPECT_EQ(u.AddStoredInt40(50000), 0);
  u.isPlayerUnit = true;
  EXPECT_EQ(u.AddStoredInt40(50000), 50000);
  // 100000 stored points make a ratio of 1, so the ceiling of 10000000 stands for a ratio of 100.
  EXPECT_FLOAT_EQ(u.GetRatioStat6(), 0.5f);
  EXPECT_FLOAT_EQ(u.GetProficiency(SkillEnum::Jian), 0.5f);
  EXPECT_EQ(u.AddStoredInt46(20000000), 10000000);
  EXPECT_EQ(u.AddStoredInt41(-5), 0);

  // The last factor, 200, would store 20000000 and is held at the ceiling.
  u.SetRatioStats(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 200.0f);
  EXPECT_EQ(u.profDao, 10000);
  EXPECT_EQ(u.profJian, 20000);
  EXPECT_EQ(u.profHuWan, 40000);
  EXPECT_EQ(u.profNu, 60000);
  EXPECT_EQ(u.profAq, 10000000);
  u.ScaleCombatStats(2.0f);
  EXPECT_EQ(u.profDao, 20000);
  EXPECT_EQ(u.profAq, 10000000);
}

// Each weapon kind reads and trains its own proficiency; SetRatioStats takes its factors
// in its own order (dao, jian, qiang, huWan, shouTao, nu, aq).
TEST(UnitDataStatsTest, EachWeaponKindHasItsOwnProficiency) {
  // Ties a weapon kind to its field, getter, adder and argument position through member pointers,
  // so a mix-up between two kinds fails in the row concerned.
  struct Case {
    SkillEnum kind;
    int UnitData::*field;
    float (UnitData::*getter)() const;
    int (UnitData::*adder)(int);
    int ratioArg;  // position in SetRatioStats
  };
  const Case cases[] = {
      {SkillEnum::Jian, &UnitData::profJian, &UnitData::GetRatioStat6, &UnitData::AddStoredInt40, 1},
      {SkillEnum::Dao, &UnitData::profDao, &UnitData::GetRatioStat4, &UnitData::AddStoredInt41, 0},
      {SkillEnum::Qiang, &UnitData::profQiang, &UnitData::GetRatioStat3, &UnitData::AddStoredInt42, 2},
      {SkillEnum::Nu, &UnitData::profNu, &UnitData::GetRatioStat2, &UnitData::AddStoredInt43, 5},
      {SkillEnum::ShouTao, &UnitData::profShouTao, &UnitData::GetRatioStat5, &UnitData::AddStoredInt44, 4},
      {SkillEnum::HuWan, &UnitData::profHuWan, &UnitData::GetRatioStat1, &UnitData::AddStoredInt45, 3},
      {SkillEnum::Aq, &UnitData::profAq, &UnitData::GetRatioStat7, &UnitData::AddStoredInt46, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    UnitData u;
    u.isPlayerUnit = true;
    EXPECT_EQ((u.*c.adder)(25000), 25000);
    EXPECT_EQ(u.*c.field, 25000);
    EXPECT_FLOAT_EQ((u.*c.getter)(), 0.25f);
    EXPECT_FLOAT_EQ(u.GetProficiency(c.kind), 0.25f);
    EXPECT_FLOAT_EQ(u.SumRatioStats(), 0.25f);  // no other proficiency moved

    // One factor is set and the rest are zero. SetRatioStats overwrites the whole set, so the sum
    // must equal that one factor.
    float f[7] = {0, 0, 0, 0, 0, 0, 0};
    f[c.ratioArg] = 0.75f;
    u.SetRatioStats(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
    EXPECT_EQ(u.*c.field, 75000);
    EXPECT_FLOAT_EQ(u.SumRatioStats(), 0.75f);
  }
  // GetRatioStat8 reads profAq too, on the same scale as GetRatioStat7.
  UnitData aq;
  aq.profAq = 30000;
  EXPECT_FLOAT_EQ(aq.GetRatioStat8(), 0.3f);
}

TEST(UnitDataHpTest, ChangeHealAndPercent) {
  UnitData u;
  u.SetHpPoints(1000, true);
  u.invulnerable = true;
  // While the unit is invulnerable the call returns 0 although HP stays 1000, so a returned 0
  // alone does not mean the unit has fallen.
  EXPECT_EQ(u.ChangeHp(-50), 0);
  EXPECT_EQ(u.hp, 1000);
  u.invulnerable = false;
  u.SetHp(30);
  EXPECT_EQ(u.ChangeHp(-50), 0);
  EXPECT_EQ(u.ChangeHp(5000), 1000);
  // A negative fraction takes HP away, measured against the maximum: 1000 - 0.25 * 1000.
  EXPECT_EQ(u.HealByFraction(-0.25f), 750);
  u.StorePoolPercent();
  EXPECT_EQ(u.hpPercent, 75);
  u.AddPercentStat(40);
  EXPECT_EQ(u.hpPercent, 100);
  u.AddPercentStat(-250);
  EXPECT_EQ(u.hpPercent, 0);
  EXPECT_EQ(u.AddMaxHpPoints(-5000, true), 0);  // points never below 0
  u.StorePoolPercent();                         // no maximum to divide by: stored as 0, not garbage
  EXPECT_EQ(u.hpPercent, 0);
}

// Without full, HP keeps its share of the maximum: the HP held before the change is
// scaled by new / old and then held to the new maximum.
TEST(UnitDataHpTest, SetHpPointsKeepsTheShareOfTheMaximum) {
  struct Case {
    int hp, oldMax, newMax, expected;
  };
  const Case cases[] = {
      {1000, 1000, 500, 500},  // a full unit stays full when the maximum falls
      {1000, 1000, 2000, 2000}, {500, 1000, 2000, 1000}, {1, 1000, 10, 1},  // never below 1
      {0, 1000, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.oldMax) + " -> " + std::to_string(c.newMax));
    UnitData u;
    // The order matters: the old maximum is set with full HP, then HP is lowered, and only the
    // last call rescales. For 500 of 1000 going to 2000 that is 500 * 2000 / 1000 = 1000. A unit
    // at 0 comes out with 1 HP.
    u.SetHpPoints(c.oldMax, true);
    u.SetHp(c.hp);
    u.SetHpPoints(c.newMax, false);
    EXPECT_EQ(u.GetMaxHp(), c.newMax);
    EXPECT_EQ(u.hp, c.expected);
  }
}

TEST(UnitDataHpTest, HpAboveTheMaximumIsHeldOnRead) {
  UnitData u;
  u.SetHpPoints(800, true);
  // Writing the field directly bypasses the limit that SetHp and ChangeHp work under, so the
  // readers have to apply it.
  u.hp = 5000;
  EXPECT_EQ(u.GetCurrentHp(), 800);
  EXPECT_FLOAT_EQ(u.GetHpRatio(), 1.0f);
}

TEST(UnitDataGrowthTest, LevelBandFactors) {
  struct Case {
    int level;
    int hp;
    int atk;
  };
  // 1000 HP points and 100 of each stat, no growth per level, scale 1.
  const Case cases[] = {
      {35, 2216, 164},     // e = 64, F = 64: 2.216 and 1.64
      {1, 1000, 100},      // e = 0
      {15, 1133, 107},     // e = 24, F = int(7.2) = 7
      {50, 3241, 217},     // e = 99, F = 118: 3.242 and 2.18 fall just short in floats
      {170, 15801, 1112},  // e = 339, F = int(779.7) = 779; g = 0.013
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UnitData u;
    // The level must be set before ComputeGrowth, which reads it once and writes the grown values
    // back into the points.
    AtLevel(u, c.level);
    u.SetStats(1000, 100, 100, 100, 100, 2);
    u.ComputeGrowth(1.0f);
    EXPECT_EQ(u.GetMaxHp(), c.hp);
    EXPECT_EQ(u.atkPoints, c.atk);
    EXPECT_EQ(u.nlPoints, c.atk);
  }
}

TEST(UnitDataGrowthTest, SpecialAndEliteRatesAndScaling) {
  UnitData special;
  AtLevel(special, 11);
  special.isSpecial = true;
  special.SetStats(1000, 100, 100, 100, 100, 2);
  special.ComputeGrowth(0.5f);
  EXPECT_EQ(special.GetMaxHp(), 1000);  // (10 * 0.1 + 1) * 1000 * 0.5
  EXPECT_EQ(special.atkPoints, 60);     // (10 * 0.02 + 1) * 100 * 0.5

  UnitData elite;
  // The id suffix alone marks an elite. Its HP grows by 0.06 per level above the first, and
  // defence by 0.02: 1 + 10 * 0.06 = 1.6.
  elite.unitId = std::string("bandit") + std::string(UnitData::kEliteIdSuffix);
  AtLevel(elite, 11);
  elite.SetStats(1000, 100, 100, 100, 100, 2);
  elite.ComputeGrowth(1.0f);
  EXPECT_EQ(elite.GetMaxHp(), 1600);
  EXPECT_EQ(elite.defPoints, 120);

  UnitData scaled;
  scaled.SetStats(1000, 100, 50, 10, 3, 2);
  scaled.ScaleStats(1.5f);
  EXPECT_EQ(scaled.GetMaxHp(), 1500);
  EXPECT_EQ(scaled.defPoints, 75);
  // 3 * 1.5 = 4.5, cut to 4.
  EXPECT_EQ(scaled.nlPoints, 4);
}

TEST(UnitDataGrowthTest, FactoryBaseStatsByKind) {
  UnitData human;
  human.ApplyBaseStats(1001, 100, 50, 10, 1, 4);
  // Half of 1001, cut to 500; the odd input shows the cut.
  EXPECT_EQ(human.GetMaxHp(), 500);
  EXPECT_EQ(human.atkPoints, 54);
  EXPECT_EQ(human.defPoints, 27);
  EXPECT_EQ(human.grade, 4);

  UnitData beast;
  // The type has to be set first, because ApplyBaseStats picks its factors by it: 0.6 for a
  // beast's attack against 0.54 for a human's.
  beast.SetUnitType(UnitType::Animal);
  beast.ApplyBaseStats(1000, 100, 50, 10, 1, 4);
  EXPECT_EQ(beast.atkPoints, 60);
  EXPECT_EQ(beast.spdPoints, 6);
  EXPECT_EQ(beast.grade, 2);  // a beast keeps its grade
}

std::shared_ptr<Skill> MakeSkill(SkillClassType cls, int level) {
  auto s = Skill::Create();
  s->SetClassType(cls);
  s->Configure("test", 1.0f, level, 0, 10);  // 10000 power per level
  return s;
}

TEST(UnitDataBattleTest, CombatPowerSumsEquippedSkills) {
  UnitData u;
  u.SetStats(1000, 100, 100, 100, 100, 2);
  EXPECT_EQ(u.GetCombatPower(), 450);  // int((1120 + 230) / 3)

  u.zsSkills.push_back(MakeSkill(SkillClassType::ZS, 3));
  u.sxfSkills.push_back(MakeSkill(SkillClassType::SXF, 2));
  u.allZsSkills.push_back(MakeSkill(SkillClassType::ZS, 9));  // learned only: not counted
  // The skills' 150 + 100 joins the 1350 before the division by three: 1600 / 3 = 533.
  EXPECT_EQ(u.GetCombatPower(), 533);                         // + 0.005 * 30000 + 0.005 * 20000
  u.isSpecial = true;
  // The 100 from the inner art shrinks to 10, so 1510 / 3 = 503.
  EXPECT_EQ(u.GetCombatPower(), 503);  // inner arts count a tenth
}

TEST(UnitDataBattleTest, SkillExpGainStopsAfter106GrantsUntilReset) {
  UnitData u;
  u.wuXing = 2000;  // read capped at 1000
  GameGlobals::tripleGain = false;
  EXPECT_EQ(u.GetSkillExpGain(), 1400);
  GameGlobals::tripleGain = true;
  EXPECT_EQ(u.GetSkillExpGain(), 3000);
  // The switch is global and has to be turned off again, or it would carry into later tests.
  GameGlobals::tripleGain = false;
  // Two grants are already used, so these 104 bring the count to 106.
  for (int i = 2; i < 106; ++i) EXPECT_GT(u.GetSkillExpGain(), 0);
  EXPECT_EQ(u.GetSkillExpGain(), 0);  // the 107th
  u.ResetBattleState(true);
  EXPECT_EQ(u.GetSkillExpGain(), 1400);
}

TEST(UnitDataBattleTest, ResetClearsBuffsAndRestoresHealth) {
  UnitData u;
  u.SetStats(1000, 100, 100, 100, 100, 2);
  u.atkBuff = 20;
  u.evasionBuff = -3;
  u.pierceBuff = 9;
  u.spareCounter = 4;
  u.hpPercent = 37;
  u.GetBaoWu()->poolMax = 3;
  u.GetBaoWu()->hitStack = 12;
  auto move = MakeSkill(SkillClassType::ZS, 1);
  auto art = MakeSkill(SkillClassType::SXF, 1);
  move->AddCharge(40.0f);
  move->SetStoredAmount(5);
  art->SetStoredAmount(6);
  u.zsSkills.push_back(move);
  u.sxfSkills.push_back(art);
  // With false, HP comes from the stored percent: 37% of 1000 is 370. With true, as at the end,
  // the percent is ignored and HP is filled.
  u.ResetBattleState(false);
  EXPECT_EQ(move->GetCharge(), 0.0f);
  EXPECT_EQ(move->GetStoredAmount(), 0);
  EXPECT_EQ(art->GetStoredAmount(), 0);
  EXPECT_EQ(u.hp, 370);
  EXPECT_EQ(u.atkBuff, 0);
  EXPECT_EQ(u.evasionBuff, 0);
  // pierceBuff outlasts the reset, just as it is left alone by DecayBuffs.
  EXPECT_EQ(u.pierceBuff, 9);
  EXPECT_EQ(u.spareCounter, 0);
  // The treasure's pool is refilled to poolMax, while its hit stack starts again from 0.
  EXPECT_EQ(u.GetBaoWu()->pool, 3);
  EXPECT_EQ(u.GetBaoWu()->hitStack, 0);
  u.ResetBattleState(true);
  EXPECT_EQ(u.hp, 1000);
}

}  // namespace
}  // namespace game::test
