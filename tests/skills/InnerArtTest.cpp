/*
 * Runs inner arts through turn starts and turn ends and checks what they grant, take back, drain
 * or heal. StartArts and OnTurnStart are separate triggers: the first runs the holder's own
 * turn-start arts, while the second also lets arts carried by other units act on the unit whose
 * turn begins. Several arts depend on the round's parity or on an amount stored in the art, so the
 * round, the HP and the store are set before the trigger. EndUnitTurn closes the turn and takes
 * back temporary gains.
 */
#include <gtest/gtest.h>

#include "skills/TJSkillReactA.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class InnerArtTest : public SureBlowBattleTest {};

TEST_F(InnerArtTest, PyfsTakesBackExactlyWhatItsTurnStartGranted) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_PYSF, {{1, 10}, {2, 30}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  const int stat1 = Rec(h).GetStat1();
  StartArts(h);
  // The grant is drawn from hook 1 = 10 up to but not including hook 2 = 30, so the test reads it
  // from the art's hit count instead of fixing a number. The same count must be taken off at the
  // turn's end and then be 0 again.
  const int granted = art->GetHitCount();
  EXPECT_GE(granted, 10);
  EXPECT_LT(granted, 30);
  EXPECT_EQ(Rec(h).GetStat1(), stat1 + granted);
  h->EndUnitTurn(true);
  EXPECT_EQ(Rec(h).GetStat1(), stat1);
  EXPECT_EQ(art->GetHitCount(), 0);
}

// What a round is expected to bring besides the damage, which is the same in each row.
struct FtgqRow {
  int round;
  bool cuts;
  bool heals;
};
class InnerArtFtgqTest : public SureBlowBattleTest, public ::testing::WithParamInterface<FtgqRow> {};

TEST_P(InnerArtFtgqTest, FtgqDamagesEveryRoundCutsStatsOnEvenRoundsHealsEveryThird) {
  const FtgqRow row = GetParam();
  ctl->round = row.round;
  auto art = MakeArt<TJSkill>(TJEnum::SXF_FTGQ, {{1, 50}, {2, 10}, {3, 20}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* o = AddUnit("o", sideB);
  // The missing HP feeds the damage formula below; at full health it would give 0.
  Rec(h).hp = 500;
  StartArts(h);
  EXPECT_EQ(Hp(o), 1000 - 250) << row.round;  // (1 - 0.5) x 1000 x 0.5
  // The cut is hook 3 = 20 off a stat of 100. The heal is hook 2 = 10 percent of the full 1000 HP,
  // so 500 becomes 600.
  EXPECT_EQ(Rec(o).GetStat1(), row.cuts ? 80 : 100) << row.round;
  EXPECT_EQ(Hp(h), row.heals ? 600 : 500) << row.round;
  EXPECT_TRUE(FloatedText(h, art->GetName()));
}
// 6 is divisible by both 2 and 3, 3 by 3 alone and 4 by 2 alone, so the two conditions are tested
// together and apart.
INSTANTIATE_TEST_SUITE_P(Rounds, InnerArtFtgqTest,
                         ::testing::Values(FtgqRow{6, true, true}, FtgqRow{3, false, true}, FtgqRow{4, true, false}));

TEST_F(InnerArtTest, QygqReleasesOnlyWhatWasStored) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_QYGQ, {{1, 50}, {2, 10}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* o = AddUnit("o", sideB);
  // The store is still empty, so the art must stay silent and show no name. With 400 stored, the
  // second run heals 50 percent, 200, strikes for 10 percent, 40, and empties the store.
  StartArts(h);
  EXPECT_FALSE(FloatedText(h, art->GetName()));
  art->SetStoredAmount(400);
  Rec(h).hp = 500;
  StartArts(h);
  EXPECT_EQ(Hp(h), 700);
  EXPECT_EQ(Hp(o), 960);
  EXPECT_EQ(art->GetStoredAmount(), 0);
}

TEST_F(InnerArtTest, HtjHealsOnlyOnOddRoundsAndBattlePointsNeverAct) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_HTJ, {{1, 50}, {4, 100}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  Rec(h).hp = 501;
  ctl->round = 2;
  h->EndUnitTurn(true);
  EXPECT_EQ(Hp(h), 501);
  ctl->round = 3;
  h->EndUnitTurn(true);
  EXPECT_EQ(Hp(h), 751);  // 0.5 x 499 = 249.5, halves to even: 250

  auto pysf = MakeArt<TJSkill>(TJEnum::SXF_PYSF, {{1, 10}, {2, 30}});
  BtlUnit* point = AddUnit("p", sideA, {}, {pysf});
  // The flag is set after the unit has been given its art and before StartArts. From then on the
  // art neither grants its stat nor can be found through GetTjSkill.
  point->isZhanDian = true;
  const int stat1 = Rec(point).GetStat1();
  StartArts(point);
  EXPECT_EQ(Rec(point).GetStat1(), stat1);
  EXPECT_EQ(point->GetTjSkill(TJEnum::SXF_PYSF), nullptr);
}

TEST_F(InnerArtTest, MfzGrantsCriticalChanceForEvenTurnsAndHealsItsHolderOnOddOnes) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_MFZ, {{4, 25}, {6, 80}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  Rec(h).hp = 500;
  ctl->round = 2;
  h->OnTurnStart();
  StartArts(h);
  EXPECT_EQ(Rec(h).GetStat5(), 25);
  EXPECT_EQ(Hp(h), 500);
  // The 25 points of stat 5 from hook 4 last for this turn and are gone after it. In round 3
  // OnTurnStart alone is enough for the heal of hook 6 = 80.
  h->EndUnitTurn(true);
  EXPECT_EQ(Rec(h).GetStat5(), 0);
  ctl->round = 3;
  h->OnTurnStart();
  EXPECT_EQ(Hp(h), 580);
}

TEST_F(InnerArtTest, MysgDrainsWhatTheUnitHasAndMayStillAddIllusion) {
  auto art = MakeArt<TJSkillReactA>(TJEnum::SXF_MYSG, {{4, 100}, {6, 30}, {7, 2}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  // With four stats at 0 there is nothing to drain, so the holder gains nothing, yet the illusion
  // of hook 7 = 2 stacks is still added.
  BtlUnit* weak = AddUnit("weak", sideB, Stats{1000, 0, 0, 0, 0});
  const int h1 = Rec(h).GetStat1();
  weak->OnTurnStart();
  EXPECT_EQ(Eff(weak, T::huan).stacks, 2);
  EXPECT_EQ(Rec(h).GetStat1(), h1);

  // Stat 1 holds 20, less than hook 6 = 30, so it stops at 0 and the holder gains 20, not 30. The
  // other stats can pay in full, hence 100 - 30 = 70 and 130.
  BtlUnit* o = AddUnit("o", sideB, Stats{1000, 20, 100, 100, 100});
  o->OnTurnStart();
  EXPECT_EQ(Rec(o).GetStat1(), 0);
  EXPECT_EQ(Rec(o).GetStat2(), 70);
  EXPECT_EQ(Rec(h).GetStat1(), h1 + 20);
  EXPECT_EQ(Rec(h).GetStat4(), 130);
}

TEST_F(InnerArtTest, OtherUnitsArtsActAtEveryUnitsTurnStart) {
  auto xxz = MakeArt<TJSkill>(TJEnum::SXF_XXZ, {{1, 50}, {2, 100}});
  BtlUnit* h = AddUnit("h", sideA, Stats{1000, 100, 100, 300, 100}, {xxz});
  BtlUnit* o = AddUnit("o", sideB, Stats{1000, 100, 40, 100, 100});
  Rec(h).hp = 900;
  o->OnTurnStart();
  EXPECT_EQ(Hp(o), 900);  // 0.5 x |300 - 100|
  EXPECT_EQ(Hp(h), 960);  // |100 - 40|
  h->OnTurnStart();       // its own turn: nothing
  EXPECT_EQ(Hp(h), 960);

  auto tgjz = MakeArt<TJSkill>(TJEnum::SXF_TGJZ, {{1, 50}, {4, 0}});
  AddUnit("g", sideA, {}, {tgjz});
  // Both holders answer the same turn start, so their damage adds up: 900 - 100 - 50 = 750. The
  // strike sound must be the last one played.
  o->OnTurnStart();
  EXPECT_EQ(Hp(o), 900 - 100 - 50);  // XXZ again, then half of the holder's stat 1
  EXPECT_EQ(sounds.back(), TJSkill::kStrikeSound);
}

TEST_F(InnerArtTest, BjzqTurnsItsOwnAfflictionsIntoDamageAndShedsThem) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_BJZQ, {{6, 10}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* o = AddUnit("o", sideB);
  Eff(h, T::du).Apply(3, false);
  Eff(h, T::huo).Apply(2, false);
  // jie is given a duration and no stacks. It adds nothing to the five stacks counted and is not
  // shed with du and huo.
  Eff(h, T::jie).SetDuration(2);
  StartArts(h);
  EXPECT_EQ(Hp(o), 1000 - 50);  // 5 stacks x 10 x defence 100 / 100
  EXPECT_TRUE(Eff(h, T::du).IsExpired());
  EXPECT_TRUE(Eff(h, T::huo).IsExpired());
  EXPECT_FALSE(Eff(h, T::jie).IsExpired());
}

TEST_F(InnerArtTest, WxxgDrainsTheOthersChargeAndFeedsItsOwn) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_WXXG, {{2, 50}});
  // Two objects of the same identity, one for each unit, keep the two charges apart. The drain
  // takes 50 percent of 100 from theirs, and mine gains 25, half of what was drained.
  auto mine = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  auto theirs = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
  BtlUnit* h = AddUnit("h", sideA, {}, {art}, {mine});
  AddUnit("o", sideB, {}, {}, {theirs});
  mine->SetPrimary(true);
  theirs->SetPrimary(true);
  mine->AddCharge(100.0f);
  theirs->AddCharge(100.0f);
  StartArts(h);
  EXPECT_FLOAT_EQ(theirs->GetCharge(), 50.0f);
  EXPECT_FLOAT_EQ(mine->GetCharge(), 125.0f);
}

TEST_F(InnerArtTest, TyhzSpreadsDizzinessAndGainsDefenceFromAllOfIt) {
  auto art = MakeArt<TJSkillReactA>(TJEnum::SXF_TYHZ, {{6, 3}, {7, 2}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* o1 = AddUnit("o1", sideB);
  BtlUnit* o2 = AddUnit("o2", sideB);
  // The holder's own stack counts too: after 3 stacks go to each enemy the sum is 1 + 3 + 3 = 7,
  // and hook 7 = 2 per stack gives 14 defence. Counting before the spread would give 2.
  Eff(h, T::xuan).Apply(1, false);
  StartArts(h);
  EXPECT_EQ(Eff(o1, T::xuan).stacks, 3);
  EXPECT_EQ(Eff(o2, T::xuan).stacks, 3);
  EXPECT_EQ(Rec(h).GetStat2(), 100 + 7 * 2);
}

}  // namespace
}  // namespace game::test
