/*
 * Puts inner arts into small battles, sets off a turn step, a hit or an HP change, and compares
 * the HP, stats and effect stacks left behind with exact numbers. The arts are built from hook
 * numbers and handed to their holder as it is added. Turn starts go through StartArts or
 * OnTurnStart and turn ends through EndUnitTurn, while reactions are set off by Hit or by a direct
 * TakeDamage. HP, accuracy and the round are set before the trigger so that they are in force when
 * the art runs.
 */
#include <gtest/gtest.h>

#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"
#include "support/BattleTestSupport.h"

// Inner arts whose turn steps and reactions the other art tests leave out, with units of
// plain stats 100 and sure chances (hook 4 = 100) where a chance is involved.

namespace game::test {
namespace {

using T = BufferHandle::Type;

class InnerArtRowsTest : public SureBlowBattleTest {
 protected:
  // Adds up stats 1 to 4 and leaves stat 5 out, so a plain unit comes to 400. A check on this sum
  // pins the total moved, not the stat it came from.
  static int StatSum(BtlUnit* u) {
    UnitData& r = Rec(u);
    return r.GetStat1() + r.GetStat2() + r.GetStat3() + r.GetStat4();
  }
};

// ---- Turn steps ----

TEST_F(InnerArtRowsTest, JxmgTakesFromTheHealthierOnly) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_JXMG, {{1, 50}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* healthy = AddUnit("healthy", sideB);
  BtlUnit* weak = AddUnit("weak", sideB);
  // The holder's 600 lies between the two enemies: healthy has 400 more and loses 50 percent of
  // that gap, 200, while weak with 500 is below the holder and keeps its HP.
  Rec(h).hp = 600;
  Rec(weak).hp = 500;
  StartArts(h);
  EXPECT_EQ(Hp(healthy), 1000 - 200);
  EXPECT_EQ(Hp(weak), 500);
  EXPECT_TRUE(FloatedText(h, art->GetName()));
}

struct QfjRow {
  int missing;
  int healed;
};
class InnerArtQfjTest : public InnerArtRowsTest, public ::testing::WithParamInterface<QfjRow> {};

TEST_P(InnerArtQfjTest, QfjHealsTheFirstOfItsSideRoundingHalvesToEven) {
  const QfjRow row = GetParam();
  auto art = MakeArt<TJSkill>(TJEnum::SXF_QFJ, {{1, 50}, {4, 100}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  Rec(h).hp = 1000 - row.missing;
  h->EndUnitTurn(true);
  EXPECT_EQ(Hp(h), 1000 - row.missing + row.healed) << "missing " << row.missing;
}
INSTANTIATE_TEST_SUITE_P(Missing, InnerArtQfjTest,
                         ::testing::Values(QfjRow{5, 2}, QfjRow{3, 2}, QfjRow{7, 4}, QfjRow{9, 4}));

TEST_F(InnerArtRowsTest, QfjDoesNothingBehindALivingSideMate) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_QFJ, {{1, 50}, {4, 100}});
  // The order of adding matters: front joins sideB before back and is alive, so back is not the
  // first of its side and stays at 500.
  AddUnit("front", sideB);
  BtlUnit* back = AddUnit("back", sideB, {}, {art});
  Rec(back).hp = 500;
  back->EndUnitTurn(true);
  EXPECT_EQ(Hp(back), 500);
}

TEST_F(InnerArtRowsTest, YxsgStoresHealsAndReleasesThemOnEvenRounds) {
  auto art = MakeArt<TJSkillReactF>(TJEnum::SXF_YXSG, {{1, 50}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* o = AddUnit("o", sideB);
  Rec(h).hp = 500;
  // A positive amount heals and a negative one wounds. The full 200 reaches the HP and is stored
  // as well, so storing costs the holder nothing.
  h->TakeDamage(200, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(h), 700);
  EXPECT_EQ(art->GetStoredAmount(), 200);
  // Round 3 is odd and leaves the store alone. Round 4 strikes for 50 percent of the 200, and the
  // store then drops to 0, not by the 100 dealt.
  ctl->round = 3;
  h->EndUnitTurn(true);
  EXPECT_EQ(Hp(o), 1000);
  EXPECT_EQ(art->GetStoredAmount(), 200);
  ctl->round = 4;
  h->EndUnitTurn(true);
  EXPECT_EQ(Hp(o), 1000 - 100);
  EXPECT_EQ(art->GetStoredAmount(), 0);
}

TEST_F(InnerArtRowsTest, MyjgCastsIllusionOnEveryOtherUnitsTurn) {
  auto art = MakeArt<TJSkill>(TJEnum::SXF_MYJG, {{4, 100}, {6, 4}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* u = AddUnit("u", sideB);
  // The art sits on h, yet it runs when u starts its turn and puts hook 6 = 4 stacks on u.
  u->OnTurnStart();
  EXPECT_EQ(Eff(u, T::huan).stacks, 4);
  h->OnTurnStart();
  EXPECT_EQ(Eff(h, T::huan).stacks, 0);
}

// ---- Defence and reactions ----

TEST_F(InnerArtRowsTest, MysfDizzesTheAttacker) {
  auto art = MakeArt<TJSkillReactA>(TJEnum::SXF_MYSF, {{4, 100}, {6, 5}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  // Hit returns the damage dealt. The full 100 shows that the reaction does not soften the blow
  // but answers it with hook 6 = 5 stacks.
  EXPECT_EQ(Hit(x, d, 100), 100);
  EXPECT_EQ(Eff(x, T::xuan).stacks, 5);
}

TEST_F(InnerArtRowsTest, BaoZouEvadesAtFullHealthAndGrowsFromIt) {
  auto art = MakeArt<TJSkillReactB>(TJEnum::SXF_BaoZou, {{1, 20}, {4, 100}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  Rec(x).accuracy = 0;  // the evasion is what is measured
  EXPECT_EQ(Hit(x, d, 100), 0);
  EXPECT_EQ(Hp(d), 1000);
  // With a base of 100, a flat 20 and 20 percent both give 120, so these checks do not tell the
  // two apart.
  EXPECT_EQ(Rec(d).GetStat1(), 120);
  EXPECT_EQ(Rec(d).GetStat3(), 120);
  // Continuing damage is never dodged.
  EXPECT_EQ(Hit(x, d, 100, AttackType::Continue), 100);

  // YHS gives nothing at full health: the standard test hits.
  auto yhs = MakeArt<TJSkillReactB>(TJEnum::SXF_YHS, {{4, 100}});
  // x still has accuracy 0, so any evasion granted by YHS would show up here as 0 instead of 100.
  BtlUnit* e = AddUnit("e", sideA, {}, {yhs});
  EXPECT_EQ(Hit(x, e, 100), 100);
}

struct AfterHitRow {
  TJEnum identity;
  int attackerStat1;
  int attackerStat2;
  int holderStat2;
};
class InnerArtAfterHitTest : public InnerArtRowsTest, public ::testing::WithParamInterface<AfterHitRow> {};

TEST_P(InnerArtAfterHitTest, AfterHitArtsWeakenTheAttacker) {
  const AfterHitRow row = GetParam();
  auto art = MakeArt<TJSkillReactC>(row.identity, {{4, 100}, {6, 30}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  EXPECT_EQ(Hit(x, d, 100), 100);
  EXPECT_EQ(Rec(x).GetStat1(), row.attackerStat1) << static_cast<int>(row.identity);
  EXPECT_EQ(Rec(x).GetStat2(), row.attackerStat2) << static_cast<int>(row.identity);
  EXPECT_EQ(Rec(d).GetStat2(), row.holderStat2) << static_cast<int>(row.identity);
}
// With hook 6 = 30, JGHJ moves 30 of stat 2 from the attacker to the holder, while CYJY takes 30
// of the attacker's stat 1 and leaves stat 2 of both at 100.
INSTANTIATE_TEST_SUITE_P(Arts, InnerArtAfterHitTest,
                         ::testing::Values(AfterHitRow{TJEnum::SXF_JGHJ, 100, 70, 130},
                                           AfterHitRow{TJEnum::SXF_CYJY, 70, 100, 100}));

TEST_F(InnerArtRowsTest, TxxfTakesFromEveryStatOfTheAttacker) {
  auto txxf = MakeArt<TJSkillReactC>(TJEnum::SXF_TXXF, {{6, 30}});
  BtlUnit* d = AddUnit("d2", sideA, {}, {txxf});
  BtlUnit* x = AddUnit("x2", sideB);
  Hit(x, d, 100);
  // The loss is 30 over the four stats together, not 30 from each, and how it is split is left
  // open.
  EXPECT_EQ(StatSum(x), 400 - 30);
}

TEST_F(InnerArtRowsTest, QknzTradesTheAttackersAttackAndDefenceAndStrikesTheGap) {
  auto art = MakeArt<TJSkillReactC>(TJEnum::SXF_QKNZ, {{1, 50}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB, Stats{1000, 100, 50});
  Hit(x, d, 100);
  EXPECT_EQ(Rec(x).GetStat1(), 50);
  EXPECT_EQ(Rec(x).GetStat2(), 100);
  // Half the gap of 50 strikes back through x's traded defence of 100, against d's attack of 100.
  EXPECT_EQ(Hp(x), 1000 - 25 * 150 / 250);
  // Far attacks are left alone.
  Hit(x, d, 100, AttackType::Far);
  // A second trade would have put stat 1 back to 100, so 50 proves that the far attack did not set
  // one off.
  EXPECT_EQ(Rec(x).GetStat1(), 50);
}

TEST_F(InnerArtRowsTest, MyfsReflectsAndHealsTogetherOrNotAtAll) {
  int reflected = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    FreshBattle();  // each seed on a battle of its own
    Seed(seed);
    auto art = MakeArt<TJSkillReactC>(TJEnum::SXF_MYFS, {{1, 50}, {2, 50}});
    BtlUnit* d = AddUnit("d", sideA, Stats{1000}, {art});
    BtlUnit* x = AddUnit("x", sideB);
    BtlUnit* other = AddUnit("other", sideB);
    other->startPos = {1000.0f, 0.0f};
    Rec(x).defPoints = 0;  // a reflection meets the defence it strikes, none here
    Rec(other).defPoints = 0;
    Hit(x, d, 200);
    // The reflection goes to a random opponent of the defender.
    const bool didReflect = Hp(x) < 1000 || Hp(other) < 1000;
    // The blow takes 200 and the heal returns 50 percent of it: 1000 - 200 + 100 = 900. Getting
    // 900 with no wounded opponent, or 800 with one, would mean that heal and reflection had come
    // apart.
    EXPECT_EQ(Hp(d), didReflect ? 900 : 800) << "seed " << seed;
    if (didReflect) {
      EXPECT_EQ(Hp(x) + Hp(other), 1900) << "seed " << seed;
    }
    reflected += didReflect ? 1 : 0;
  }
  // Both outcomes must turn up among the twenty seeds, or the either-or check in the loop would
  // have covered one side alone.
  EXPECT_GT(reflected, 0);
  EXPECT_LT(reflected, 20);
}

// ---- Attacker arts and HP changes ----

TEST_F(InnerArtRowsTest, QlxjGrowsWhenHitAndSpendsItsGrowthWhenItStrikes) {
  auto art = MakeArt<TJSkillReactE>(TJEnum::SXF_QLXJ, {{1, 10}, {4, 100}});
  BtlUnit* h = AddUnit("h", sideA, Stats{100000}, {art});
  BtlUnit* x = AddUnit("x", sideB, Stats{100000});
  Hit(x, h, 400);
  // 10 percent of the 400 taken becomes 40 attack buff. The later strike uses up 10 and leaves 30,
  // so one strike does not clear the growth.
  EXPECT_EQ(Rec(h).atkBuff, 40);
  Hit(h, x, 100);
  EXPECT_EQ(Rec(h).atkBuff, 30);
}

TEST_F(InnerArtRowsTest, LyqfSlowsAndBurnsTheTargetOfAFarAttack) {
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_LYQF, {{6, 5}, {7, 30}});
  BtlUnit* h = AddUnit("h", sideA, {}, {art});
  BtlUnit* y = AddUnit("y", sideB);
  EXPECT_EQ(Hit(h, y, 100, AttackType::Far), 100);
  EXPECT_EQ(Hp(y), 1000 - 100 - 30);
  // The slow may be anything from 0 to hook 6 = 5, so a range is checked, while the burn of hook 7
  // = 30 is exact and comes on top of the 100 that Hit returns.
  EXPECT_GE(Rec(y).GetStat3(), 95);
  EXPECT_LE(Rec(y).GetStat3(), 100);
  Hit(h, y, 100, AttackType::Short);
  EXPECT_EQ(Hp(y), 1000 - 130 - 100);
}

TEST_F(InnerArtRowsTest, HpChangeArtsOfHealsAndHeavyBlows) {
  auto hxs = MakeArt<TJSkillReactF>(TJEnum::SXF_HXS, {{1, 50}, {4, 100}});
  BtlUnit* a = AddUnit("a", sideA, {}, {hxs});
  Rec(a).hp = 500;
  a->TakeDamage(100, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(a), 600);
  EXPECT_EQ(Rec(a).GetStat1(), 150);

  // XYLXG: a blow above a fifth of its HP takes from the nearest enemy and is cut by 40 percent.
  auto xylxg = MakeArt<TJSkillReactF>(TJEnum::SXF_XYLXG, {{1, 40}, {2, 20}, {6, 10}});
  BtlUnit* h = AddUnit("h", sideA, {}, {xylxg});
  BtlUnit* u = AddUnit("u", sideB);
  // 100 is below the 20 percent set by hook 2, so the blow lands whole and u keeps its stats.
  h->TakeDamage(-100, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(h), 900);
  EXPECT_EQ(StatSum(u), 400);
  // 500 is above the threshold: 40 percent is cut and 300 lands, and hook 6 = 10 moves 10 from
  // each of four stats, 40 in total, from u to h.
  h->TakeDamage(-500, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(h), 900 - 300);
  EXPECT_EQ(StatSum(u), 400 - 40);
  EXPECT_EQ(StatSum(h), 400 + 40);
}

}  // namespace
}  // namespace game::test
