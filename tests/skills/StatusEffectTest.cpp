/*
 * Drives status effects on units of a test battle and checks stacks, rates, hit points and record
 * stats after them. A test fetches an effect by unit and kind with Eff, puts stacks on it with
 * Apply or a length with SetDuration, and moves time on with NotifyBuffersTurnEnd on the unit's
 * handle. Expected numbers start from 1000 hit points unless the test writes its own. SetUp adds u
 * and v on opposite sides before each test, and a test that needs special arts or a clean bearer
 * adds further units.
 */
#include <gtest/gtest.h>

#include "data/BWItem.h"
#include "data/GoodsItem.h"
#include "skills/BufferContinue.h"
#include "skills/BufferCounter.h"
#include "skills/BufferHandle.h"
#include "skills/TJSkillReactD.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class StatusEffectTest : public SureBlowBattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    u = AddUnit("u", sideA);
    v = AddUnit("v", sideB);
  }
  BtlUnit* u = nullptr;
  BtlUnit* v = nullptr;
};

TEST_F(StatusEffectTest, PoisonLeavesOnTheSecondTickAndDamagesEachTick) {
  BufferBase& du = Eff(u, T::du);
  du.Apply(3, false);
  ASSERT_EQ(du.stacks, 3);
  // The reference is taken while the effect is on, because the last check asks about this same
  // object after the effect has expired.
  engine::Ref<engine::Object> icon = du.iconObject;
  ASSERT_NE(icon.Get(), nullptr);
  EXPECT_EQ(du.iconLabel->text, "毒3");

  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_EQ(du.stacks, 3);
  EXPECT_FALSE(du.IsExpired());
  EXPECT_EQ(Hp(u), 1000 - 60);  // int(3 x 0.02 x 1000)

  // The second tick hurts before the stacks go: it still counts 3 stacks, and works from the 940
  // points left, so 56.4 is cut to 56.
  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_EQ(du.stacks, 0);
  EXPECT_TRUE(du.IsExpired());
  EXPECT_EQ(Hp(u), 940 - 56);  // int(3 x 0.02 x 940)
  // The icon is checked only once the frame has ended.
  EndFrame();
  EXPECT_EQ(icon.Get(), nullptr);
}

TEST_F(StatusEffectTest, ProtectiveStatesBlockTheirKindsWithoutDrawing) {
  struct Row {
    T guard;
    T blocked;
  };
  for (Row row :
       {Row{T::jie, T::du}, Row{T::ming, T::xuan}, Row{T::ming, T::huan}, Row{T::han, T::huo}, Row{T::han, T::shang}}) {
    // A unit of its own for each row keeps one row's guard from covering the next; the two enum
    // numbers together make the name unique, as ming and han each appear twice.
    BtlUnit* w = AddUnit(
        "w" + std::to_string(static_cast<int>(row.blocked)) + std::to_string(static_cast<int>(row.guard)), sideA);
    Eff(w, row.guard).SetDuration(2);
    // Equal values before and after mean the blocked application did not move the sequence of
    // random draws.
    const int before = PeekDraw();
    Eff(w, row.blocked).Apply(3, false);
    EXPECT_EQ(Eff(w, row.blocked).stacks, 0) << static_cast<int>(row.blocked);
    EXPECT_EQ(Eff(w, row.blocked).rate, 0.0f);
    EXPECT_EQ(PeekDraw(), before) << "no draw when the guard blocks";
  }
}

TEST_F(StatusEffectTest, AnApplicationAtTheCapIsIgnoredAndAnotherFillsUpToIt) {
  BufferBase& du = Eff(u, T::du);
  du.Apply(15, false);
  // Fifteen at once is dropped whole, not trimmed, so the effect stays empty and the next
  // application of 10 starts from zero.
  EXPECT_TRUE(du.IsExpired());
  du.Apply(10, false);
  du.Apply(14, false);
  EXPECT_EQ(du.stacks, 15);
  EXPECT_EQ(du.schedule[2], 15);  // 10 + the 5 that fitted
}

TEST_F(StatusEffectTest, RatesFollowStacksWithTheirCaps) {
  BufferBase& shang = Eff(u, T::shang);
  shang.Apply(10, false);
  shang.Apply(5, false);
  EXPECT_EQ(shang.stacks, 15);
  EXPECT_FLOAT_EQ(shang.rate, 0.9f);

  BufferBase& zui = Eff(u, T::zui);
  zui.SetDuration(3);
  zui.Apply(6, false);
  EXPECT_LT(zui.cappedRate, 1.0f);
  // The capped rate is still below 1 at six stacks and reaches 1 at the seventh.
  zui.Apply(1, false);
  EXPECT_FLOAT_EQ(zui.cappedRate, 1.0f);
  // From 7 stacks the first two rounds give 11 and 15; the other three find the effect full and
  // change nothing.
  for (int i = 0; i < 5; ++i) zui.Apply(4, false);
  EXPECT_EQ(zui.stacks, 15);

  BufferBase& huan = Eff(u, T::huan);
  // The treasure value is written before the application and halves the rate: 10 x 0.15 is 1.5,
  // and half of that is 0.75.
  u->GetUnitRecord()->GetBaoWu()->fm = 500;
  huan.Apply(10, false);
  EXPECT_FLOAT_EQ(huan.rate, 10 * 0.15f * 0.5f);
  BufferBase& xuan = Eff(u, T::xuan);
  xuan.Apply(7, false);
  EXPECT_EQ(xuan.GetEffectValue(), 35);
}

TEST_F(StatusEffectTest, AttackCutHoldsBackOneShareOfAllStacksAndGivesItBack) {
  const int stat1 = Rec(u).GetStat1();
  BufferBase& cut = Eff(u, T::gongDown);
  // At 3 percent a stack, the second application has to replace the first cut with one for all 5
  // stacks.
  cut.Apply(2, false);
  cut.Apply(3, false);
  // One cut of 15 percent (14 in single precision), not 6 + 15 percent.
  EXPECT_EQ(stat1 - Rec(u).GetStat1(), 14);
  u->bufferHandle->NotifyBuffersTurnEnd();  // no duration: ticks leave it alone
  EXPECT_EQ(cut.stacks, 5);
  // Clearing must return exactly the amount held back, or the stat would drift with every use of
  // the effect.
  cut.Clear();
  EXPECT_EQ(Rec(u).GetStat1(), stat1);
}

TEST_F(StatusEffectTest, TimedStateEndsAfterItsTurns) {
  BufferBase& jie = Eff(u, T::jie);
  jie.SetDuration(3);
  ASSERT_NE(jie.iconObject.Get(), nullptr);
  // A duration of 3 outlasts two turn ends and is over at the third.
  u->bufferHandle->NotifyBuffersTurnEnd();
  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_FALSE(jie.IsExpired());
  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_TRUE(jie.IsExpired());
}

TEST_F(StatusEffectTest, ScaledDamageUnitTakesNoStacksAndNoDraws) {
  Rec(u).damageScaled = true;
  const int before = PeekDraw();
  Eff(u, T::huo).Apply(3, false);
  Eff(u, T::du).Apply(3, false);
  EXPECT_EQ(Eff(u, T::huo).stacks, 0);
  EXPECT_EQ(Eff(u, T::du).stacks, 0);
  EXPECT_EQ(PeekDraw(), before);
}

TEST_F(StatusEffectTest, ShieldArmourTurnsAStackingEffectAway) {
  auto armour = std::make_shared<GoodsItem>();
  armour->weaponKind = SkillEnum::SBJ;
  armour->specialValue = 200;  // 140 percent: always
  u->mCurrArmor = armour;
  EXPECT_EQ(u->GetShieldValue(), 140);
  Eff(u, T::du).Apply(3, false);
  EXPECT_EQ(Eff(u, T::du).stacks, 0);
  // The unit shares this armour object, so marking it used takes the shield value to 0 and the
  // same application now lands.
  armour->used = true;
  EXPECT_EQ(u->GetShieldValue(), 0);
  Eff(u, T::du).Apply(3, false);
  EXPECT_EQ(Eff(u, T::du).stacks, 3);
}

TEST_F(StatusEffectTest, InnerArtsTurnEffectsAwayAndHealInstead) {
  auto cmxf = MakeArt<TJSkill>(TJEnum::SXF_CMXF, {{4, 100}, {6, 40}});
  BtlUnit* w = AddUnit("w", sideA, {}, {cmxf});
  // Lowered so that the heal has room to show: the 40 in the art's values takes 500 to 540.
  Rec(w).hp = 500;
  Eff(w, T::huo).Apply(3, false);
  EXPECT_EQ(Eff(w, T::huo).stacks, 0);
  EXPECT_EQ(Hp(w), 540);
  Eff(w, T::jie).Apply(3, false);  // the plain kinds are turned away too, without a heal
  EXPECT_EQ(Eff(w, T::jie).stacks, 0);
  EXPECT_EQ(Hp(w), 540);

  auto cuiDu = MakeArt<TJSkillReactD>(TJEnum::SXF_CuiDu, {});
  BtlUnit* x = AddUnit("x", sideA, {}, {cuiDu});
  Eff(x, T::du).Apply(3, false);
  EXPECT_EQ(Eff(x, T::du).stacks, 0);
}

TEST_F(StatusEffectTest, QkdTreasureSpreadsTheApplicationToAnotherUnit) {
  auto& treasure = Rec(u).GetBaoWu();
  treasure->bwType = BWType::QKD;
  treasure->chargesLeft = 1;
  Eff(u, T::xuan).Apply(4, false);
  EXPECT_EQ(Eff(u, T::xuan).stacks, 4);
  EXPECT_EQ(Eff(v, T::xuan).stacks, 4);  // the only other unit
  // Set by hand, so the second half does not depend on whether the first spread used up the
  // charge.
  treasure->chargesLeft = 0;
  Eff(u, T::huo).Apply(2, false);
  EXPECT_EQ(Eff(v, T::huo).stacks, 0);
}

TEST_F(StatusEffectTest, PoisonHealsHoldersOfYdzElsewhere) {
  // The 50 is the share of the damage given back: 60 points of poison on u heal w by 30, from 100
  // to 130, although w stands on the other side.
  auto ydz = MakeArt<TJSkill>(TJEnum::SXF_YDZ, {{4, 100}, {1, 50}});
  BtlUnit* w = AddUnit("w", sideB, {}, {ydz});
  Rec(w).hp = 100;
  Eff(u, T::du).Apply(3, false);
  u->bufferHandle->NotifyBuffersTurnEnd();  // 60 damage to u
  EXPECT_EQ(Hp(u), 940);
  EXPECT_EQ(Hp(w), 130);
}

TEST_F(StatusEffectTest, WoundsHurtAsTheirStacksLeaveAndBleedingHurtsTheAttacker) {
  Rec(u).defPoints = 0;  // the ticks meet their bearer's defence, none here
  Rec(v).defPoints = 0;
  Eff(u, T::shang).Apply(10, false);
  // The first tick leaves wounds alone; the harm comes on the second, when the stacks leave.
  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_EQ(Hp(u), 1000);
  u->bufferHandle->NotifyBuffersTurnEnd();
  EXPECT_EQ(Hp(u), 1000 - 149);  // 10 x 0.015 of max HP, in single precision

  Eff(v, T::xue).Apply(10, false);
  // Here v is the attacker and the one bleeding, so v pays for its own blow against u.
  u->ResolveIncomingAttack(v, 50, DamageType::Normal, AttackType::Short, nullptr);
  EXPECT_EQ(Hp(v), 1000 - 149);  // 10 x 0.015 of current HP
  // A rebound does not set off the bleeding, so v keeps its 851 points.
  u->ResolveIncomingAttack(v, 50, DamageType::Normal, AttackType::Rebound, nullptr);
  EXPECT_EQ(Hp(v), 851);
}

// ---- The holder ----

TEST_F(StatusEffectTest, HolderMakesEffectsOnlyWhenFetched) {
  BufferHandle& h = *u->bufferHandle;
  // Asking about a kind must not create it, which the empty list on the next line confirms.
  EXPECT_FALSE(h.HasActiveBuffer(T::du));
  EXPECT_TRUE(h.effects.empty());
  // Summing does fetch the kinds it counts, so the list then holds those seven in the order they
  // were asked for.
  EXPECT_EQ(h.SumDamageStacks(), 0);
  std::vector<T> kinds;
  for (const auto& e : h.effects) kinds.push_back(e->GetKind());
  EXPECT_EQ(kinds, (std::vector<T>{T::huo, T::xuan, T::shang, T::du, T::jin, T::xue, T::huan}));
  EXPECT_EQ(h.GetBuffer(T::du), h.GetBuffer(T::du));
  EXPECT_EQ(h.effects.size(), 7u);
}

TEST_F(StatusEffectTest, StatusMarkNamesTheStrongestHarm) {
  BufferHandle& h = *u->bufferHandle;
  EXPECT_EQ(h.GetStatusMark(), nullptr);
  // The effects pile up without being cleared, so each later mark has to win over the ones already
  // there.
  Eff(u, T::du).Apply(2, false);
  EXPECT_STREQ(h.GetStatusMark(), BufferHandle::kMarkPoisoned);
  Eff(u, T::huo).Apply(2, false);
  EXPECT_STREQ(h.GetStatusMark(), BufferHandle::kMarkBurning);
  Eff(u, T::huan).Apply(2, false);
  EXPECT_STREQ(h.GetStatusMark(), BufferHandle::kMarkControlled);
}

TEST_F(StatusEffectTest, DeathClearsEveryEffectAndClearingTicksKeepsTimedStates) {
  const int stat1 = Rec(u).GetStat1();
  Eff(u, T::jie).SetDuration(3);
  Eff(u, T::huo).Apply(3, false);
  Eff(u, T::gongDown).Apply(4, false);
  // The attack cut has no duration but goes with the stacking effects, and its share of the stat
  // comes back.
  u->bufferHandle->ClearTickEffects();
  EXPECT_FALSE(Eff(u, T::jie).IsExpired());
  EXPECT_TRUE(Eff(u, T::huo).IsExpired());
  EXPECT_EQ(Rec(u).GetStat1(), stat1);

  // Put on again so that death has a held-back stat to restore.
  Eff(u, T::gongDown).Apply(4, false);
  // Far more than the unit's hit points, so the blow is certain to kill.
  u->TakeDamage(-5000, nullptr, nullptr, false, DamageType::Normal, false, false);
  for (const auto& e : u->bufferHandle->effects) {
    EXPECT_TRUE(e->IsExpired()) << static_cast<int>(e->GetKind());
    EXPECT_EQ(e->iconObject.Get(), nullptr);
  }
  EXPECT_EQ(Rec(u).GetStat1(), stat1);
}

}  // namespace
}  // namespace game::test
