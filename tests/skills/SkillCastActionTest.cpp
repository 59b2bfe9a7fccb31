/*
 * Casts glove moves through the unit's attack action and checks the number of strikes, the damage
 * and the after-effects. AddCaster puts a neutral glove in the caster's hand, Move builds a move
 * of the matching weapon kind, and Cast starts the action and ticks it until the caster lets go of
 * it. One test calls Strike directly to read the damage of a single strike. Targets that must
 * outlast many strikes get very high HP.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/SkillCastAction.h"
#include "data/EquipItem.h"
#include "data/ItemData.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class SkillCastActionTest : public SureBlowBattleTest {
 protected:
  static std::shared_ptr<Skill> Move(TJEnum identity, std::initializer_list<std::pair<int, int>> hooks) {
    auto move = MakeArt<Skill>(identity, hooks, SkillClassType::ZS);
    move->SetWeaponKind(SkillEnum::ShouTao);
    return move;
  }
  // A caster with a glove that never heals and adds nothing.
  BtlUnit* AddCaster(Stats s = {}) {
    BtlUnit* c = AddUnit("caster", sideA, s);
    glove = std::make_shared<EquipItem>();
    glove->weaponKind = SkillEnum::ShouTao;
    c->currWeapon = glove;
    return c;
  }
  // Casts the move at the target with the glove in hand and runs the action to its end:
  // the strikes made (hook 11 counts the further ones).
  int Cast(BtlUnit* caster, const std::shared_ptr<Skill>& move, BtlUnit* target) {
    UnitAttackBehaviour* action = caster->GetAttackBehaviour(SkillEnum::ShouTao);
    // The glove and the turn state are set again for each cast, so one caster can cast several
    // times in a test.
    caster->currWeapon = glove;
    caster->hasRound = 0;
    caster->currActType = BattleActionType::Attack;
    caster->mCurrSkill = action;
    action->BeginAttack(move, target);
    // The action is over when the caster's mCurrSkill becomes null. The limit of 400 frames turns
    // an action that does not end into a failed check instead of an endless loop.
    for (int frame = 0; frame < 400 && caster->mCurrSkill != nullptr; ++frame) action->Tick();
    EXPECT_EQ(caster->mCurrSkill, nullptr);
    return action->strikeCount;
  }
  // Kept by the fixture so that a test can change the glove's values after AddCaster, before it
  // casts.
  std::shared_ptr<EquipItem> glove;
};

TEST_F(SkillCastActionTest, GlovesGetTheCastActionAndItsMoveIsSpent) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB);
  EXPECT_NE(dynamic_cast<SkillCastAction*>(c->GetAttackBehaviour(SkillEnum::ShouTao)), nullptr);
  // Asking twice must give the same object, since Cast reads strikeCount from it after the action
  // has ended.
  EXPECT_EQ(c->GetAttackBehaviour(SkillEnum::ShouTao), c->GetAttackBehaviour(SkillEnum::ShouTao));
  auto move = Move(TJEnum::ZS_CHJLZ, {{11, 0}});
  EXPECT_EQ(Cast(c, move, t), 1);
  EXPECT_TRUE(move->IsSpent());
  EXPECT_EQ(Hp(t), 900);
  EXPECT_TRUE(FloatedText(c, move->GetName()));
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), SkillCastAction::kHitSound), sounds.end());
}

TEST_F(SkillCastActionTest, QdlmzHitsAtRandomUpToOnceMorePerOtherUnit) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  // Hook 11 = 2 means two strikes after the first, three in all, and with no other unit to hit
  // there is no random extra.
  EXPECT_EQ(Cast(c, Move(TJEnum::ZS_QDLMZ, {{11, 2}, {6, 1}}), t), 3);

  for (int i = 0; i < 4; ++i) AddUnit("o" + std::to_string(i), sideB, Stats{1000000});
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Seed(seed);
    const int hits = Cast(c, Move(TJEnum::ZS_QDLMZ, {{11, 2}, {6, 1}}), t);
    // Four other units allow up to four more strikes, so the range is 3 to 3 + 4 = 7. More than
    // two different counts must appear over the seeds, which a fixed number of strikes would fail.
    EXPECT_GE(hits, 3);
    EXPECT_LE(hits, 7);
    seen.insert(hits);
  }
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(SkillCastActionTest, SyszStrikesEveryOtherUnitAndDrainsWhatEachHas) {
  BtlUnit* c = AddCaster();
  // Stat 2 is 0 here, so this unit yields 10 from three stats, 30, where b and d yield 40.
  BtlUnit* a = AddUnit("a", sideB, Stats{1000, 100, 0, 100, 100});
  BtlUnit* b = AddUnit("b", sideB);
  BtlUnit* d = AddUnit("d", sideB);
  auto move = Move(TJEnum::ZS_SYSZ, {{6, 10}});
  UnitAttackBehaviour* action = c->GetAttackBehaviour(SkillEnum::ShouTao);
  action->BeginAttack(move, a);
  // Each drain raises the caster's attack before the next strike: 100, 130, 170.
  EXPECT_EQ(action->Strike(), 100 + 130 + 170);
  EXPECT_EQ(Rec(a).GetStat2(), 0);
  EXPECT_EQ(Rec(a).GetStat1(), 90);
  EXPECT_EQ(Rec(a).GetStat3(), 90);
  EXPECT_EQ(Rec(b).GetStat2(), 90);
  // d is struck last, with the attack already at 170, so this also pins the order of the strikes.
  EXPECT_EQ(Hp(d), 830);
  EXPECT_EQ(Rec(c).GetStat1(), 100 + 30 + 40 + 40);
}

TEST_F(SkillCastActionTest, ADodgedStrikeHasNoAfterEffects) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB);
  Rec(c).hp = 500;
  Rec(t).evasion = 200;
  Rec(c).accuracy = 0;  // the dodge is what is measured
  // The glove's healing is switched on before the dodged cast; otherwise the caster's unchanged
  // 500 HP would prove nothing.
  glove->specialValue = 100;
  glove->rate = 0.5f;
  Cast(c, Move(TJEnum::ZS_KYXZ, {{1, 50}, {4, 100}}), t);
  EXPECT_EQ(Hp(c), 500);
  EXPECT_EQ(Hp(t), 1000);

  // Evasion is the one value changed between the two casts, so the damage and healing below come
  // from the strike landing.
  Rec(t).evasion = 0;
  Cast(c, Move(TJEnum::ZS_KYXZ, {{1, 50}, {4, 100}}), t);
  EXPECT_EQ(Hp(t), 1000 - 150);      // attack 100 + half of its highest stat
  EXPECT_EQ(Hp(c), 500 + 250 + 50);  // the glove's half of the missing HP, then the bonus
}

TEST_F(SkillCastActionTest, GyzAlwaysGainsAtLeastOneDefenceAndTheGloveAddsAttack) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  glove->amount = 7;
  Cast(c, Move(TJEnum::ZS_GYZ, {{1, 0}, {11, 2}}), t);
  // Three strikes are made. Hook 1 = 0 would give no defence, yet each adds the minimum of 1,
  // making 103, and the glove adds 7 attack each time: 100 + 21 = 121.
  EXPECT_EQ(Rec(c).GetStat2(), 103);
  EXPECT_EQ(Rec(c).GetStat1(), 121);
}

TEST_F(SkillCastActionTest, QdzWoundsFirstAndStrikesHarderPerWound) {
  BtlUnit* c = AddCaster();
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  Cast(c, Move(TJEnum::ZS_QDZ, {{6, 4}, {7, 5}}), t);
  EXPECT_EQ(Eff(t, T::shang).stacks, 4);
  // The four new wounds already count for this strike at hook 7 = 5 each, 20 more damage. Wounding
  // after the strike would leave it at 100.
  EXPECT_EQ(Hp(t), 100000 - (100 + 4 * 5));
}

}  // namespace
}  // namespace game::test
