#include <gtest/gtest.h>

#include "battle/SkillCastAction.h"
#include "data/EquipItem.h"
#include "data/ItemData.h"
#include "support/BattleTestSupport.h"

// The glove moves whose strikes and after-effects the other cast tests leave out: one row
// per move, each cast by a caster of plain stats 100 with a glove that neither heals nor
// adds attack, at targets of plain stats 100.

namespace game::test {
namespace {

using T = BufferHandle::Type;

class GloveMoveRowsTest : public SureBlowBattleTest {
 protected:
  static std::shared_ptr<Skill> Move(TJEnum identity, std::initializer_list<std::pair<int, int>> hooks) {
    auto move = MakeArt<Skill>(identity, hooks, SkillClassType::ZS);
    move->SetWeaponKind(SkillEnum::ShouTao);
    return move;
  }
  BtlUnit* AddCaster() {
    BtlUnit* c = AddUnit("caster", sideA, Stats{100000});
    glove = std::make_shared<EquipItem>();
    glove->weaponKind = SkillEnum::ShouTao;
    return c;
  }
  // Hook 11 counts the strikes after the first.
  void Cast(BtlUnit* caster, const std::shared_ptr<Skill>& move, BtlUnit* target) {
    UnitAttackBehaviour* action = caster->GetAttackBehaviour(SkillEnum::ShouTao);
    caster->currWeapon = glove;
    caster->hasRound = 0;
    caster->currActType = BattleActionType::Attack;
    caster->mCurrSkill = action;
    action->BeginAttack(move, target);
    for (int frame = 0; frame < 400 && caster->mCurrSkill != nullptr; ++frame) action->Tick();
    ASSERT_EQ(caster->mCurrSkill, nullptr);
  }
  std::shared_ptr<EquipItem> glove;
};

TEST_F(GloveMoveRowsTest, StrikeBonusesAndAfterEffectsByMove) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});

  // HYZ: half the target's inner strength on top, then illusion.
  Cast(c, Move(TJEnum::ZS_HYZ, {{1, 50}, {6, 3}}), t);
  EXPECT_EQ(Hp(t), 100000 - 150);
  EXPECT_EQ(Eff(t, T::huan).stacks, 3);

  // LYZ: (half the target's fire + 1) times inner strength, fire after each strike.
  const int before = Hp(t);
  Cast(c, Move(TJEnum::ZS_LYZ, {{1, 50}, {6, 3}, {11, 1}}), t);
  EXPECT_EQ(before - Hp(t), (100 + 100) + (100 + 250));
  EXPECT_EQ(Eff(t, T::huo).stacks, 6);
}

TEST_F(GloveMoveRowsTest, YdzPoisonsAndGuardsByThePoisonHeld) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  Cast(c, Move(TJEnum::ZS_YDZ, {{1, 50}, {6, 2}, {7, 5}, {11, 1}}), t);
  EXPECT_EQ(Eff(t, T::du).stacks, 4);
  EXPECT_EQ(Rec(c).GetStat2(), 100 + 2 * 5 + 4 * 5);
  EXPECT_EQ(Hp(t), 100000 - 200);
}

TEST_F(GloveMoveRowsTest, MyszStrikesEveryOtherUnitWithItsFlatBonus) {
  BtlUnit* c = AddCaster();
  BtlUnit* a = AddUnit("a", sideB, Stats{100000});
  BtlUnit* b = AddUnit("b", sideB, Stats{100000});
  Cast(c, Move(TJEnum::ZS_MYSZ, {{1, 50}, {7, 20}}), a);
  EXPECT_EQ(Hp(a), 100000 - 120);
  EXPECT_EQ(Hp(b), 100000 - 120);
  EXPECT_EQ(Hp(c), 100000);
}

TEST_F(GloveMoveRowsTest, PmlxzWeakensOneStatAndTurnsToTheNextTarget) {
  BtlUnit* c = AddCaster();
  BtlUnit* near = AddUnit("near", sideB, Stats{100000});
  BtlUnit* far = AddUnit("far", sideB, Stats{100000});
  near->startPos = {10.0f, 0.0f};
  far->startPos = {500.0f, 0.0f};
  // The first hit strikes the far unit it was cast at, the second a random opponent.
  Cast(c, Move(TJEnum::ZS_PMLXZ, {{1, 50}, {6, 10}, {11, 1}}), far);
  EXPECT_LE(Hp(far), 100000 - 200);
  EXPECT_EQ(Hp(far) + Hp(near), 2 * 100000 - 2 * 200);
  auto sum = [](BtlUnit* u) { return Rec(u).GetStat1() + Rec(u).GetStat2() + Rec(u).GetStat3() + Rec(u).GetStat4(); };
  EXPECT_EQ(sum(far) + sum(near), 2 * 400 - 2 * 10);
}

TEST_F(GloveMoveRowsTest, SfcyzTakesSpeedFromTheTarget) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{100000, 100, 100, 5, 100});
  Cast(c, Move(TJEnum::ZS_SFCYZ, {{1, 50}, {6, 8}}), t);
  EXPECT_EQ(Hp(t), 100000 - 150);
  EXPECT_EQ(Rec(t).GetStat3(), 0);
  EXPECT_EQ(Rec(c).GetStat3(), 105);
}

TEST_F(GloveMoveRowsTest, WxpmzSlowsTheTargetAndDrainsItsCharge) {
  BtlUnit* c = AddCaster();
  auto targetMove = MakeArt<Skill>(TJEnum::ZS_CHJLZ, {}, SkillClassType::ZS);
  BtlUnit* t = AddUnit("t", sideB, Stats{100000}, {}, {targetMove});
  targetMove->AddCharge(40.0f);
  const float charge = targetMove->GetCharge();
  Cast(c, Move(TJEnum::ZS_WXPMZ, {{1, 50}, {2, 30}, {3, 50}}), t);
  EXPECT_EQ(Hp(t), 100000 - 100);  // no proficiencies: no bonus
  EXPECT_EQ(Rec(t).GetStat3(), 70);
  EXPECT_FLOAT_EQ(targetMove->GetCharge(), charge * 0.5f);
}

}  // namespace
}  // namespace game::test
