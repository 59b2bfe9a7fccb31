// Every glove move cast at a target strikes it: the cast's damage reaches the target, and the
// move's own effect on it follows.

#include <gtest/gtest.h>

#include <string>

#include "battle/SkillCastAction.h"
#include "data/EquipItem.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class CastTargetTest : public SureBlowBattleTest {
 protected:
  // Casts the move with a glove that neither heals nor adds attack and runs it to its end.
  static int Cast(BtlUnit* caster, const std::shared_ptr<Skill>& move, BtlUnit* target) {
    auto glove = std::make_shared<EquipItem>();
    glove->weaponKind = SkillEnum::ShouTao;
    UnitAttackBehaviour* action = caster->GetAttackBehaviour(SkillEnum::ShouTao);
    caster->currWeapon = glove;
    caster->hasRound = 0;
    caster->currActType = BattleActionType::Attack;
    caster->mCurrSkill = action;
    action->BeginAttack(move, target);
    for (int frame = 0; frame < 400 && caster->mCurrSkill != nullptr; ++frame) action->Tick();
    EXPECT_EQ(caster->mCurrSkill, nullptr);
    return action->strikeCount;
  }
};

TEST_F(CastTargetTest, EveryGloveMoveCastAtATargetStrikesIt) {
  struct Row {
    TJEnum move;
    int loss;    // the target's HP lost to one strike (attack 100 against no defence)
    T harm;      // an effect the move leaves on the target (du when none)
    int stacks;  // its stacks
  };
  // Hooks: 1 = 50, 2 = 20, 3 = 0, 4 = 0, 6 = 2, 7 = 10, 11 = 0.
  const Row rows[] = {
      {TJEnum::ZS_HYZ, 150, T::huan, 2},   {TJEnum::ZS_LYZ, 200, T::huo, 2},   {TJEnum::ZS_GYZ, 100, T::du, 0},
      {TJEnum::ZS_YDZ, 100, T::du, 2},     {TJEnum::ZS_QDZ, 120, T::shang, 2}, {TJEnum::ZS_KYXZ, 150, T::du, 0},
      {TJEnum::ZS_SYSZ, 100, T::du, 0},    {TJEnum::ZS_MYSZ, 110, T::du, 0},   {TJEnum::ZS_PMLXZ, 200, T::du, 0},
      {TJEnum::ZS_SFCYZ, 150, T::du, 0},   {TJEnum::ZS_WXPMZ, 100, T::du, 0},  {TJEnum::ZS_CHJLZ, 100, T::du, 0},
      {TJEnum::ZS_QDLMZ, 50, T::shang, 2},
  };
  for (const Row& row : rows) {
    FreshBattle();
    BtlUnit* caster = AddUnit("caster", sideA, Stats{100000});
    BtlUnit* target = AddUnit("target", sideB, Stats{100000});
    auto move = MakeArt<Skill>(row.move, {{1, 50}, {2, 20}, {6, 2}, {7, 10}, {11, 0}}, SkillClassType::ZS);
    move->SetWeaponKind(SkillEnum::ShouTao);
    const int pierce = caster->GetPierce();
    EXPECT_EQ(Cast(caster, move, target), 1) << static_cast<int>(row.move);
    EXPECT_EQ(Hp(target), 100000 - row.loss) << static_cast<int>(row.move);
    EXPECT_EQ(Eff(target, row.harm).stacks, row.stacks) << static_cast<int>(row.move);
    EXPECT_EQ(caster->GetPierce(), pierce) << "a strike's pierce is lent for that strike only";
  }
}

}  // namespace
}  // namespace game::test
