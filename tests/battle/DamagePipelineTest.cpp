/*
 * Checks how a defender turns an incoming attack into lost HP, floating text and a recorded
 * killer. Some tests call one stage directly: RollHit for hit or miss, GetDefenceFactor and
 * ReduceDamage for defence and block, TakeDamage for the HP change. The others go through
 * ResolveIncomingAttack and see the stages joined. Accuracy, evasion, unit type and attack type
 * are set before the blow to steer the rolls. Where the hit roll itself is tested, the shared
 * random generator is copied beforehand to predict it.
 */
#include <gtest/gtest.h>

#include "battle/MpEftItem.h"
#include "core/JumpColors.h"
#include "data/UnitType.h"
#include "engine/Text.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

class DamagePipelineTest : public BattleTest {
 protected:
  // A unit whose HP bar text exists, so a blow that changes nothing shows its text.
  BtlUnit* WithHpText(BtlUnit* u) {
    u->textHp = engine::Object::Create("textHp", u->GetObject())->AddComponent<engine::Text>();
    return u;
  }
  // The next draw of RandomInt(0, 100), without taking it.
  static int NextPercentDraw() {
    // Copying by value leaves the shared generator where it stands, so the roll that follows takes
    // the very number returned here. That holds as long as nothing draws in between and the hit
    // roll is the first draw of the call under test.
    engine::Random copy = Utils::SharedRandom();
    return copy.Next(0, 100);
  }
};

TEST_F(DamagePipelineTest, TheDefenceFactorFollowsTheAttackValue) {
  struct Row {
    float defence;
    bool withAttacker;
    bool real;
    float factor;
  };
  BtlUnit* a = AddUnit("a", sideA, Stats{1000, 50});
  BtlUnit* x = AddUnit("x", sideB);
  // The rows fit 1 - d / (d + k), with k the attack value plus 50, or 100 without an attacker.
  // Attack 50 makes k 100 in both cases, so defence 100 leaves 100 / 200 = 0.5; the real hit
  // halves 200 to 100 and lands on the same 0.5.
  for (const Row& row : {Row{0, true, false, 1.0f}, Row{100, true, false, 0.5f}, Row{200, true, true, 0.5f},
                         Row{100, false, false, 0.5f}, Row{0, false, false, 1.0f}}) {
    EXPECT_FLOAT_EQ(x->GetDefenceFactor(row.withAttacker ? a : nullptr, row.defence, row.real), row.factor)
        << row.defence << " " << row.withAttacker << " " << row.real;
  }
}

TEST_F(DamagePipelineTest, FarBelowTheDodgeEighteenDrawsInAHundredStillHit) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = AddUnit("x", sideB);
  Rec(a).accuracy = 0;
  // By the formula used further down, (0 + 100) / (100000 + 100) x 50 is about 0.05, so the hits
  // seen here come from the floor: draws 0 to 17.
  Rec(x).evasion = 100000;
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    const int draw = NextPercentDraw();
    const int dealt = x->RollHit(a, 80, 0, DamageType::Normal, AttackType::Short, nullptr);
    EXPECT_EQ(dealt, draw <= 17 ? 80 : 0) << draw;
    hits += dealt > 0 ? 1 : 0;
  }
  // 18 in 100 over 400 rolls is about 72 hits. The wide bounds leave room for chance but still
  // catch draws that hardly vary.
  EXPECT_GT(hits, 40);
  EXPECT_LT(hits, 110);
  EXPECT_TRUE(FloatedText(a, BtlUnit::kMissText)) << "the miss floats over the attacker";
  // Even odds at the same accuracy and dodge: (100 + 100) / (100 + 100) x 50.
  Rec(a).accuracy = 100;
  Rec(x).evasion = 100;
  hits = 0;
  for (int i = 0; i < 400; ++i) {
    const int draw = NextPercentDraw();
    const int dealt = x->RollHit(a, 80, 0, DamageType::Normal, AttackType::Far, nullptr);
    // The comparison includes 50 itself, so the draws 0 to 50 hit.
    EXPECT_EQ(dealt, draw <= 50 ? 80 : 0) << draw;
  }
}

TEST_F(DamagePipelineTest, FollowUpsAndReboundsNeverMissNorCrit) {
  BtlUnit* a = AddUnit("a", sideA, Stats{1000, 100, 0});
  BtlUnit* x = AddUnit("x", sideB, Stats{100000, 100, 0});
  Rec(a).accuracy = 0;
  Rec(a).critRate = 1000;
  Rec(x).evasion = 100000;
  Rec(x).SetUnitType(UnitType::Animal);  // no block
  // With these records a rolled blow would nearly always miss, and the last argument asks for a
  // critical. Exactly 100 for both types therefore shows that neither step was applied; x has
  // defence 0, so the amount is not reduced either.
  for (AttackType t : {AttackType::Continue, AttackType::Rebound}) {
    const int before = Hp(x);
    EXPECT_EQ(x->ResolveIncomingAttack(a, 100, DamageType::Normal, t, nullptr, true), 100);
    EXPECT_EQ(Hp(x), before - 100);
  }
  EXPECT_FALSE(FloatedText(x, std::string(BtlUnit::kCriticalPrefix) + "100"));
  // A close blow with the forced critical: 1.3 times, with the prefix.
  Rec(a).accuracy = 100000;
  EXPECT_EQ(x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Short, nullptr, true), 130);
  EXPECT_TRUE(FloatedText(x, std::string(BtlUnit::kCriticalPrefix) + "130"));
}

TEST_F(DamagePipelineTest, AHarmlessHitRollsSetsTheKillerAndReturnsTwo) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = AddUnit("x", sideB);
  Rec(a).accuracy = 100000;
  // The 2 is a result code, not an amount: 500 comes in and HP stays at 1000, yet the killer and
  // its group are recorded.
  EXPECT_EQ(x->ResolveIncomingAttack(a, 500, DamageType::WuShang, AttackType::Short, nullptr), 2);
  EXPECT_EQ(Hp(x), 1000);
  EXPECT_EQ(x->killer.Get(), a);
  EXPECT_EQ(x->killerGroup, sideA);
  EXPECT_EQ(x->ResolveIncomingAttack(a, 0, DamageType::Normal, AttackType::Short, nullptr), 0) << "0 does nothing";
}

TEST_F(DamagePipelineTest, ABlockLeavesFortyPercentAndNeedsAnAttackerAHumanAndAPlainHit) {
  // Defence 3000 against attack value 2950 lets half through; the block chance is 3000 / 3003.
  BtlUnit* a = AddUnit("a", sideA, Stats{1000, 2950, 1});
  BtlUnit* x = AddUnit("x", sideB, Stats{1000, 100, 3000});
  // Defence lets 500 of 1000 through, and the block then leaves 40 percent of that, 200.
  EXPECT_EQ(x->ReduceDamage(1000, false, AttackType::Short, a, nullptr), 200);
  EXPECT_FALSE(x->blockEffectName.empty());
  // An animal does not block, so the defence alone gives 500.
  Rec(x).SetUnitType(UnitType::Animal);
  EXPECT_EQ(x->ReduceDamage(1000, false, AttackType::Short, a, nullptr), 500);
  // Back to a type that can block, so the next two amounts show that a real hit and a hit without
  // an attacker skip it; a block would cut them to four tenths.
  Rec(x).SetUnitType(UnitType::Human);
  // A real hit halves the defence instead: 3000 / 4500.
  EXPECT_EQ(x->ReduceDamage(1000, true, AttackType::Short, a, nullptr), 666);
  // Without an attacker: 1 - 3000 / 3100.
  EXPECT_EQ(x->ReduceDamage(1000, false, AttackType::Short, nullptr, nullptr), 32);
  EXPECT_EQ(x->ReduceDamage(0, false, AttackType::Short, a, nullptr), 0);
}

TEST_F(DamagePipelineTest, AScaledUnitTakesATenthShowsTheZeroTextAndIsNotHealed) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = WithHpText(AddUnit("x", sideB));
  Rec(x).damageScaled = true;
  Rec(x).damageFactor = 0.1f;
  // Negative amounts are damage. 9 x 0.1 is 0.9, which truncates to 0, so HP stays put and the
  // zero text appears; the 100 below becomes 10.
  x->TakeDamage(-9, a, nullptr, true, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(x), 1000);
  EXPECT_TRUE(FloatedText(x, BtlUnit::kZeroDamageText));
  x->TakeDamage(-100, a, nullptr, true, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(x), 990);
  // A positive amount would heal. It leaves HP at 990 for a scaled unit.
  x->TakeDamage(50, nullptr, nullptr, true, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(x), 990);
  EXPECT_EQ(x->textHp->text, "990");
}

TEST_F(DamagePipelineTest, AMissedBlowShowsTheZeroTextOverTheDefender) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = WithHpText(AddUnit("x", sideB));
  Rec(a).accuracy = 0;
  Rec(x).evasion = 100000;
  int missed = 0;
  // The hit floor still lets 18 blows in 100 land, so a single call may not miss. The loop stops
  // at the first miss.
  for (int i = 0; i < 20 && missed == 0; ++i) {
    if (x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Short, nullptr) == 0) ++missed;
  }
  ASSERT_EQ(missed, 1);
  EXPECT_TRUE(FloatedText(x, BtlUnit::kZeroDamageText));
  EXPECT_TRUE(FloatedText(a, BtlUnit::kMissText));
  EXPECT_EQ(x->killer.Get(), nullptr) << "a miss names no killer";
}

TEST_F(DamagePipelineTest, ARealHitShowsWhiteAndTheSeatsOutsidersTakeRealHits) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = AddUnit("x", sideB);
  Rec(a).accuracy = 100000;
  Rec(x).SetUnitType(UnitType::Animal);
  // A follow-up neither misses nor crits and an animal does not block, so the two results differ
  // by defence alone.
  const int plain = x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Continue, nullptr);
  EXPECT_FALSE(x->mIsRealed);
  const int real = x->ResolveIncomingAttack(a, 100, DamageType::Real, AttackType::Continue, nullptr);
  EXPECT_TRUE(x->mIsRealed);
  EXPECT_GT(real, plain) << "defence counts half";
  ctl->mpEftItem = std::make_shared<MpEftItem>();
  ctl->mpEftItem->favouredKey = "a";
  ctl->mpEftItem->outsiderReal = true;
  ctl->mpEftItem->damageCut = 0.5f;
  // The one struck decides: x is not the favoured key, so a normal hit counts as real and deals
  // the same as the real one above.
  EXPECT_EQ(x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Continue, nullptr), real);
  EXPECT_TRUE(x->mIsRealed);
  // The favoured side's blows are cut by half.
  Rec(a).unitId = "a";
  const int cut = a->ResolveIncomingAttack(x, 100, DamageType::Normal, AttackType::Continue, nullptr);
  EXPECT_FALSE(a->mIsRealed);
  // The cut blow had to be measured while the item was in place; the same blow without it is the
  // yardstick.
  ctl->mpEftItem.reset();
  EXPECT_LT(cut, a->ResolveIncomingAttack(x, 100, DamageType::Normal, AttackType::Continue, nullptr));
}

TEST_F(DamagePipelineTest, HoldingAPostTriplesTheBlow) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* x = AddUnit("x", sideB, Stats{100000});
  Rec(x).SetUnitType(UnitType::Animal);
  // The high HP keeps both blows far from killing x, and the follow-up type keeps chance out, so
  // the second result can be compared as an exact multiple.
  const int plain = x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Continue, nullptr);
  x->isZhanDian = true;
  EXPECT_EQ(x->ResolveIncomingAttack(a, 100, DamageType::Normal, AttackType::Continue, nullptr), 3 * plain);
}

}  // namespace
}  // namespace game::test
