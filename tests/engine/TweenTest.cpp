/*
 * Advances the engine by known times and reads the tweened value at points that are easy to work
 * out. Where a midway value is compared with a number the ease is set to Linear, so that half the
 * time means half the way. The tests also pin when completion fires and how kills, destroyed
 * targets, loops, delays and the time scale affect it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Tween.h"

using engine::Object;
using engine::Tween;

namespace {

class TweenTest : public EngineTest {
 protected:
  engine::Engine& e = engine::Engine::Get();
};

TEST_F(TweenTest, CompletionFiresOnceAtTheEnd) {
  Object* o = Object::Create("o");
  int done = 0;
  Tween t = Tween::MoveAnchoredTo(o, {100, 50}, 0.5f).SetEase(engine::Ease::Linear).OnComplete([&] { ++done; });
  e.RunFor(0.25);
  EXPECT_NEAR(o->AnchoredPosition().x, 50, 1e-3);
  EXPECT_EQ(done, 0);
  e.RunFor(0.25);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->AnchoredPosition(), (engine::Vec2{100, 50}));
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // already over: nothing more
  e.RunFor(0.5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillWithoutCompletingNeverFiresKillCompletingFiresOnce) {
  Object* o = Object::Create("o");
  int a = 0, b = 0;
  Tween ta = Tween::ScaleTo(o, 2.0f, 1.0f).OnComplete([&] { ++a; });
  e.RunFor(0.5);
  ta.Kill();
  // Read after the kill and compared with itself later, since the value at half time depends on
  // the default ease.
  float half = o->LocalScale().x;
  e.RunFor(1.0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(o->LocalScale().x, half);  // stays where it was

  Tween tb = Tween::RotateZBy(o, 90, 1.0f).OnComplete([&] { ++b; });
  // Completing jumps to the end value without a frame, so the rotation is 90 at once. The second
  // call finds the tween over and b stays at 1.
  tb.Kill(true);
  tb.Kill(true);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(o->RotationZ(), 90);
}

TEST_F(TweenTest, DestroyedObjectsTweensStopWithoutCompletion) {
  Object* o = Object::Create("o");
  auto* img = o->CreateChild("img")->AddComponent<engine::Image>();
  int done = 0;
  Tween move = Tween::MoveLocalTo(o, {1, 1, 1}, 1.0f).OnComplete([&] { ++done; });
  // The image sits on a child, so this tween has to end because its target goes down with the
  // parent.
  Tween fade = Tween::FadeTo(img, 0.0f, 1.0f).OnComplete([&] { ++done; });
  e.RunFor(0.1);
  Object::Destroy(o);
  // Destroy is deferred, so the tween stays active until the frame has run.
  EXPECT_TRUE(move.IsActive());
  Frame();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  e.RunFor(2.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsAndInfiniteLoops) {
  Object* o = Object::Create("o");
  int done = 0;
  // Two yoyo loops of 0.5 s go from 1 to 3 and back. At 0.75 s the scale is halfway down, at 2,
  // and completion fires once after the second loop, not after each.
  Tween::ScaleTo(o, 3.0f, 0.5f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] {
    ++done;
  });
  e.RunFor(0.5);
  EXPECT_NEAR(o->LocalScale().x, 3.0f, 1e-3);
  e.RunFor(0.25);
  EXPECT_NEAR(o->LocalScale().x, 2.0f, 1e-3);  // on the way back
  e.RunFor(0.25);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(o->LocalScale().x, 1.0f);

  Object* p = Object::Create("p");
  // A count of -1 loops without end: 30 s is a hundred passes of 0.3 s, and the tween is still
  // active until KillAll.
  Tween pulse = Tween::ScaleTo(p, 1.3f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
  e.RunFor(30.0);
  EXPECT_TRUE(pulse.IsActive());
  Tween::KillAll(p);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, DelayScaledAndUnscaledTime) {
  engine::Time::SetScale(2.0f);
  Object* o = Object::Create("o");
  auto* group = o->AddComponent<engine::CanvasGroup>();
  auto* text = o->AddComponent<engine::Text>("x");
  Tween scaled = Tween::FadeTo(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
  // Delay and fade both run on real time here: after 1.0 s the 0.5 s delay is over and the fade is
  // half done, so alpha is 0.5 despite the scale of 2.
  Tween late = Tween::FadeTo(text, 0.0f, 1.0f).SetEase(engine::Ease::Linear).SetDelay(0.5f).SetUnscaled();
  e.RunFor(0.5);  // 1 s of game time
  EXPECT_FALSE(scaled.IsActive());
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(text->color.a, 1.0f);  // the delay has just run out
  e.RunFor(0.5);
  EXPECT_NEAR(text->color.a, 0.5f, 1e-3);
  EXPECT_TRUE(late.IsActive());
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
  Object* o = Object::Create("o");
  Tween::MoveAnchoredTo(o, {10, 0}, 0.5f).SetEase(engine::Ease::Linear).SetDelay(0.5f);
  // Moves the object during the delay. Halfway through the move, at 0.75 s, x is 6 + (10 - 6) / 2
  // = 8; a start value taken at creation would give 5.
  o->SetAnchoredPosition({6, 0});
  e.RunFor(0.75);
  EXPECT_NEAR(o->AnchoredPosition().x, 8, 1e-3);
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Walks the values from 0 up to OutBounce, so an ease placed after it would not be checked.
  for (int i = 0; i <= static_cast<int>(engine::Ease::OutBounce); ++i) {
    auto ease = static_cast<engine::Ease>(i);
    EXPECT_NEAR(Tween::Evaluate(ease, 0), 0, 1e-5) << i;
    EXPECT_NEAR(Tween::Evaluate(ease, 1), 1, 1e-5) << i;
  }
}

}  // namespace
