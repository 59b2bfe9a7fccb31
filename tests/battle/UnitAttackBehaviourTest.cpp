#include <gtest/gtest.h>

#include "battle/UnitAttackBehaviour.h"
#include "engine/Resources.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

class UnitAttackBehaviourTest : public BattleTest {
 protected:
  static std::shared_ptr<Skill> MoveWithHits(int hits) {
    auto move = MakeArt<Skill>(TJEnum::ZS_JFJF, {}, SkillClassType::ZS);
    move->SetRunCount(hits);
    return move;
  }
};

TEST_F(UnitAttackBehaviourTest, WithoutAnimationEveryHitLandsAtOnceAndTheRunStopsAtTwelve) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  UnitAttackBehaviour action(a);
  auto move = MoveWithHits(1);
  action.ApplyHits(move, t);
  EXPECT_TRUE(move->IsSpent());
  EXPECT_EQ(action.currentSkill, move);
  move->SetRunCount(20);  // as a move's preparation would
  for (int i = 0; i < 30 && action.IsRunning(); ++i) action.PickTargets();
  EXPECT_EQ(action.HitsMade(), UnitAttackBehaviour::kMaxHits);
  EXPECT_EQ(Hp(t), 100000 - 12 * 100);

  // A spent move gives way to the behaviour's own.
  action.ApplyHits(move, t);
  EXPECT_EQ(action.currentSkill, action.defaultSkill);
  while (action.IsRunning()) action.PickTargets();
  EXPECT_EQ(action.HitsMade(), 1);
}

TEST_F(UnitAttackBehaviourTest, WithAnimationTheViewGoesToTheTargetStrikesAndComesBack) {
  BtlCtl::animationOn = true;
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB);
  for (int i = 0; i < 6; ++i) engine::Object::Create("filler" + std::to_string(i), root);
  a->GetObject()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->GetObject()->SetLocalPosition({500.0f, 0.0f, 0.0f});
  const int sibling = a->GetObject()->SiblingIndex();
  UnitAttackBehaviour action(a);
  action.ApplyHits(MoveWithHits(1), t);
  EXPECT_EQ(a->GetObject()->SiblingIndex(), 5);
  action.PickTargets();
  EXPECT_EQ(Hp(t), 1000) << "still on its way";
  for (int frame = 0; frame < 200 && action.IsRunning(); ++frame) {
    EndFrame();
    action.PickTargets();
  }
  EXPECT_FALSE(action.IsRunning());
  EXPECT_EQ(Hp(t), 900);
  EXPECT_EQ(a->GetObject()->LocalPosition().x, 0.0f);
  EXPECT_EQ(a->GetObject()->SiblingIndex(), sibling);
}

TEST_F(UnitAttackBehaviourTest, HitPicturesShowOnlyWithAnimationAndFadeAway) {
  engine::Resources::RegisterSprite(std::string(ResCache::kSpriteFolder) + "/eft_test");
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB);
  UnitAttackBehaviour action(a);
  const size_t children = t->GetObject()->ChildCount();
  action.ShowHitEffect(t, "eft_test", 1.5f);
  EXPECT_EQ(t->GetObject()->ChildCount(), children);

  BtlCtl::animationOn = true;
  action.ShowHitEffect(t, "eft_test", 1.5f);
  TJSkill::ShowUnitEffect(t, "eft_test", 1.2f);
  action.ShowHitEffect(t, "no_such_picture", 1.5f);
  EXPECT_EQ(t->GetObject()->ChildCount(), children + 2);
  engine::Engine::Get().RunFor(2.5);
  EXPECT_EQ(t->GetObject()->ChildCount(), children);
}

}  // namespace
}  // namespace game::test
