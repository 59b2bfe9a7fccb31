// Status effects counted in the bearer's own turns, as the battle ends them, and the battle's
// cure items used by the hero through the item bar and the use button.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "core/TipLayout.h"
#include "data/MaterialItem.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "skills/BufferBase.h"
#include "skills/BufferHandle.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

class EffectTurnsTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    hero->SetHpPoints(100000, true);
    battle->StartBattle(Info());
    for (int i = 0; i < 600 && !battle->mHero; ++i) Frames();
    ASSERT_TRUE(battle->mHero);
    battle->SetPause(true);
    Frames(60);  // the entrance ends
    me = battle->mHero.Get();
  }
  // One turn of the unit, begun and ended as the battle does.
  void Turn(BtlUnit* u) {
    battle->mCurrUnit = u;
    u->BeginTurn();
    u->EndUnitTurn(true);
    battle->mCurrUnit = nullptr;
  }
  // The turns of its bearer until the effect has run out (at most 8).
  int TurnsUntilExpired(BtlUnit* u, T kind) {
    for (int turns = 1; turns <= 8; ++turns) {
      Turn(u);
      if (u->GetBuffer(kind)->IsExpired()) return turns;
    }
    return -1;
  }
  static engine::Button* ButtonOf(const engine::Ref<engine::Image>& image) {
    return image ? image->GetObject()->GetComponent<engine::Button>() : nullptr;
  }
  BtlUnit* me = nullptr;
};

TEST_F(EffectTurnsTest, AFreshEffectLastsItsTurnsOfTheBearer) {
  struct Row {
    T kind;
    std::function<void(BufferBase&)> apply;
    int turns;  // -1: never runs out by turns
  };
  auto stacks = [](int n) { return [n](BufferBase& e) { e.Apply(n, false); }; };
  auto timed = [](int n) { return [n](BufferBase& e) { e.SetDuration(n); }; };
  const std::vector<Row> rows = {
      {T::du, stacks(3), 2},    {T::huan, stacks(3), 2},      {T::jin, stacks(3), 2}, {T::huo, stacks(3), 2},
      {T::shang, stacks(3), 2}, {T::xuan, stacks(3), 2},      {T::xue, stacks(3), 2}, {T::jie, stacks(3), 2},
      {T::ming, stacks(3), 2},  {T::han, stacks(3), 2},       {T::jie, timed(3), 3},  {T::ming, timed(1), 1},
      {T::han, timed(5), 5},    {T::gongDown, stacks(2), -1},
  };
  for (const Row& row : rows) {
    BtlUnit* u = Unit("u" + std::to_string(static_cast<int>(row.kind)), nullptr);
    u->GetUnitRecord()->SetHpPoints(100000, true);
    BufferBase& effect = *u->GetBuffer(row.kind);
    row.apply(effect);
    ASSERT_FALSE(effect.IsExpired()) << static_cast<int>(row.kind);
    EXPECT_EQ(TurnsUntilExpired(u, row.kind), row.turns) << static_cast<int>(row.kind);
  }
  // Drunkenness from a wine lasts the wine's turns, whatever its strength.
  for (int turns : {1, 3, 4}) {
    auto wine = std::make_shared<MaterialItem>();
    wine->zuiTurns = turns;
    wine->amount = 5;
    BtlUnit* u = Unit("wine" + std::to_string(turns), nullptr);
    ASSERT_TRUE(wine->UseOn(u));
    EXPECT_EQ(u->GetBuffer(T::zui)->stacks, 5);
    EXPECT_EQ(TurnsUntilExpired(u, T::zui), turns) << turns;
  }
}

// The battle's own loop: the hero, poisoned, rests each time its turn comes (the rest button);
// the poison is gone after the second of its turns.
TEST_F(EffectTurnsTest, ThroughTheBattleLoopPoisonLastsTwoOfTheHerosTurns) {
  MessageDelegate listener([this](MsgCenter::Type t, const std::any& p) { ctl->DispatchMessage(t, p); });
  MsgCenter::GetInstance().AddListener(listener);
  me->GetBuffer(T::du)->Apply(3, false);
  battle->SetPause(false);
  int turns = 0;
  for (int frame = 0; frame < 6000 && turns < 4 && !battle->IsBattleEnded(); ++frame) {
    Frames();
    if (battle->mCurrUnit.Get() != me || me->isRunning) continue;
    ++turns;
    ASSERT_TRUE(battle->btnRest.Get() != nullptr);
    battle->btnRest->Click();
    EXPECT_EQ(me->GetBuffer(T::du)->IsExpired(), turns >= 2) << "after turn " << turns;
  }
  MsgCenter::GetInstance().RemoveListener(listener);
  EXPECT_GE(turns, 3);
}

// The hero is hurt, a turn goes by (one turn of the harm is left), then the hero picks the
// cure on the item bar and taps its own use button. The hero is fast enough to act again, so
// the turn goes on after the cure and the effects are seen as the cure left them.
TEST_F(EffectTurnsTest, ACureTakenWithOneTurnOfTheHarmLeftStillCuresIt) {
  struct Row {
    int MaterialItem::*field;
    T guard;
    std::vector<T> cured;
  };
  const Row rows[] = {
      {&MaterialItem::jieTurns, T::jie, {T::du}},
      {&MaterialItem::mingTurns, T::ming, {T::xuan, T::huan}},
      {&MaterialItem::hanTurns, T::han, {T::shang, T::huo}},
  };
  hero->spdPoints = 100000000;
  for (const Row& row : rows) {
    for (T kind : row.cured) me->GetBuffer(kind)->Apply(3, false);
    Turn(me);
    for (T kind : row.cured) {
      ASSERT_FALSE(me->GetBuffer(kind)->IsExpired()) << static_cast<int>(kind);
      ASSERT_EQ(me->GetBuffer(kind)->stacks, 3) << "one turn left";
    }
    auto cure = std::make_shared<MaterialItem>();
    cure->id = "解药";
    (*cure).*row.field = 3;
    cure->count = 1;
    hero->bag->carriedItems.push_back(cure);
    battle->btlUIHandle->AddItemButton(cure);
    battle->mCurrUnit = me;
    me->BeginTurn();
    ASSERT_NE(ButtonOf(cure->btnImage), nullptr);
    ASSERT_TRUE(ButtonOf(cure->btnImage)->Click());
    ASSERT_EQ(battle->mCurrItems, cure);
    ASSERT_TRUE(me->btnBuffer && me->btnBuffer->GetObject()->ActiveSelf());
    const int hp = me->GetUnitRecord()->GetCurrentHp();
    ASSERT_TRUE(me->btnBuffer->Click());
    for (T kind : row.cured) {
      EXPECT_TRUE(me->GetBuffer(kind)->IsExpired()) << static_cast<int>(kind);
      EXPECT_EQ(me->GetBuffer(kind)->stacks, 0) << static_cast<int>(kind);
    }
    EXPECT_EQ(me->GetBuffer(row.guard)->duration, 3) << static_cast<int>(row.guard);
    ASSERT_GT(me->hasRound, 0) << "the turn goes on";
    me->EndUnitTurn(true);
    EXPECT_EQ(me->GetUnitRecord()->GetCurrentHp(), hp) << "nothing left to hurt at the turn end";
    EXPECT_EQ(me->GetBuffer(row.guard)->duration, 2) << "the cure's turn is the guard's first";
    battle->mCurrUnit = nullptr;
    me->GetBuffer(row.guard)->Clear();
  }
}

}  // namespace
}  // namespace game::test
