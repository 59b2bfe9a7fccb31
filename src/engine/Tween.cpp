/*
 * Changes position, scale, rotation and alpha over time from one list of running tweens. A factory
 * method builds a state with two closures, capture to read the start value and apply to write a
 * blended one, and Add puts it in g_tweens, whose shared pointer keeps it alive while the returned
 * handle watches it weakly. Tick spends the delay, captures once, then lets Advance turn elapsed
 * time into eased progress for apply. Finish takes a tween off the list before its completion
 * runs, so callbacks may create or kill tweens while Tick walks its own copy.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

struct TweenState {
  Ref<Object> object;     // the object the tween belongs to (KillAll, destruction)
  Ref<RefTarget> target;  // what it changes: the object or a component of it
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool started = false;
  bool done = false;
  double waited = 0;
  // Seconds since the delay ended, counted on through all loops; Advance splits it into a loop
  // number and a place in that loop.
  double elapsed = 0;
  std::function<void()> capture;     // takes the start value
  std::function<void(float)> apply;  // sets the value for an eased progress
  std::function<void()> onComplete;
};

}  // namespace detail

namespace {

using detail::TweenState;

std::vector<std::shared_ptr<TweenState>> g_tweens;
bool g_registered = false;

void EnsureStage() {
  if (g_registered) return;
  g_registered = true;
  Engine::Get().AddLateStage([] { Tween::Tick(Time::ScaledDeltaD(), Time::UnscaledDeltaD()); }, [] { Tween::Clear(); });
}

// t is not clamped: the Back eases leave 0..1 and so carry the value past an end.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A fade also stops when its component alone is destroyed; for moves, scales and rotations both
// refs are the same object.
bool TargetAlive(const TweenState& s) { return s.object.Get() && s.target.Get(); }

// Applies the value at the end of the last loop.
void ApplyEnd(TweenState& s) {
  // A tween completed by Kill before it started still needs its start value: RotateZBy 90 on an
  // object at 30 degrees ends at 120, not at 90.
  if (!s.started && s.capture) {
    s.capture();
    s.started = true;
  }
  // An even number of Yoyo loops ends back at the start value: 2 loops apply 0, 3 apply 1. An
  // endless Yoyo that is killed to completion goes to the end value.
  bool back = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  if (s.apply) s.apply(back ? 0.0f : 1.0f);
}

void Finish(const std::shared_ptr<TweenState>& s, bool runCallback) {
  if (s->done) return;
  // Set before the callback, so a Kill from inside it does nothing.
  s->done = true;
  // s must not refer to an element of g_tweens, since this erase would shift or destroy it;
  // callers pass a pointer of their own.
  std::erase(g_tweens, s);
  if (runCallback && s->onComplete) {
    auto cb = std::move(s->onComplete);
    cb();
  }
}

// Progress after `elapsed` seconds; returns true when the last loop has ended.
bool Advance(TweenState& s) {
  // Keeps the divisions below from a zero duration; such a tween ends at once, even with endless
  // loops.
  if (s.duration <= 0) {
    ApplyEnd(s);
    return true;
  }
  // A little slack so that frames adding up to the duration end it.
  double e = s.elapsed + 1e-9;
  double cycles = std::floor(e / s.duration);
  if (s.loops > 0 && cycles >= s.loops) {
    ApplyEnd(s);
    return true;
  }
  // The slack can put cycles one ahead of elapsed, which makes this slightly negative; the clamp
  // turns that into 0.
  double within = std::clamp((s.elapsed - cycles * s.duration) / s.duration, 0.0, 1.0);
  float t = static_cast<float>(within);
  // With a duration of 0.5 and 0.6 elapsed, cycles is 1 and within is 0.2; Yoyo flips it to 0.8
  // before easing, so the way back retraces the same curve.
  if (s.loopType == LoopType::Yoyo && static_cast<long long>(cycles) % 2 == 1) t = 1.0f - t;
  s.apply(Tween::Evaluate(s.ease, t));
  return false;
}

std::shared_ptr<TweenState> NewState(Object* object, RefTarget* target, float duration) {
  auto s = std::make_shared<TweenState>();
  s->object = object;
  s->target = target;
  // Negative and NaN durations become 0, which Advance treats as an immediate end.
  s->duration = duration > 0 ? duration : 0;
  return s;
}

// Shared by the FadeTo overloads: channel returns the address of the component's alpha, looked up
// again on each call, so nothing points into a destroyed component. Null when the component is
// null or has no object.
template <class C>
std::shared_ptr<TweenState> FadeComponent(C* target, float alpha, float duration, float* (*channel)(C*)) {
  if (!target || !target->GetObject()) return nullptr;
  auto s = NewState(target->GetObject(), target, duration);
  Ref<C> ref = target;
  auto from = std::make_shared<float>(0.0f);
  s->capture = [ref, from, channel] {
    if (C* c = ref.Get()) *from = *channel(c);
  };
  s->apply = [ref, from, alpha, channel](float t) {
    if (C* c = ref.Get()) *channel(c) = Lerp(*from, alpha, t);
  };
  return s;
}

}  // namespace

Tween Tween::Add(std::shared_ptr<TweenState> s) {
  EnsureStage();
  g_tweens.push_back(s);
  return Tween(s);
}

Tween Tween::MoveAnchoredTo(Object* target, Vec2 to, float duration) {
  if (!target) return {};
  auto s = NewState(target, target, duration);
  Ref<Object> ref = target;
  // Shared by both closures: capture writes it when the tween starts and apply reads it
  // afterwards.
  auto from = std::make_shared<Vec2>();
  s->capture = [ref, from] {
    if (Object* o = ref.Get()) *from = o->AnchoredPosition();
  };
  s->apply = [ref, from, to](float t) {
    if (Object* o = ref.Get()) o->SetAnchoredPosition({Lerp(from->x, to.x, t), Lerp(from->y, to.y, t)});
  };
  return Add(s);
}

Tween Tween::MoveLocalTo(Object* target, Vec3 to, float duration) {
  if (!target) return {};
  auto s = NewState(target, target, duration);
  Ref<Object> ref = target;
  auto from = std::make_shared<Vec3>();
  s->capture = [ref, from] {
    if (Object* o = ref.Get()) *from = o->LocalPosition();
  };
  s->apply = [ref, from, to](float t) {
    if (Object* o = ref.Get())
      o->SetLocalPosition({Lerp(from->x, to.x, t), Lerp(from->y, to.y, t), Lerp(from->z, to.z, t)});
  };
  return Add(s);
}

Tween Tween::ScaleTo(Object* target, Vec3 to, float duration) {
  if (!target) return {};
  auto s = NewState(target, target, duration);
  Ref<Object> ref = target;
  auto from = std::make_shared<Vec3>();
  s->capture = [ref, from] {
    if (Object* o = ref.Get()) *from = o->LocalScale();
  };
  s->apply = [ref, from, to](float t) {
    if (Object* o = ref.Get())
      o->SetLocalScale(Vec3{Lerp(from->x, to.x, t), Lerp(from->y, to.y, t), Lerp(from->z, to.z, t)});
  };
  return Add(s);
}

Tween Tween::ScaleTo(Object* target, float uniform, float duration) {
  return ScaleTo(target, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::RotateZBy(Object* target, float degrees, float duration) {
  if (!target) return {};
  auto s = NewState(target, target, duration);
  Ref<Object> ref = target;
  auto from = std::make_shared<float>(0.0f);
  s->capture = [ref, from] {
    if (Object* o = ref.Get()) *from = o->RotationZ();
  };
  s->apply = [ref, from, degrees](float t) {
    // Restart loops begin again at the captured angle, so three loops of 90 degrees do not add up
    // to 270.
    if (Object* o = ref.Get()) o->SetRotationZ(*from + degrees * t);
  };
  return Add(s);
}

Tween Tween::FadeTo(Image* target, float alpha, float duration) {
  // The template argument is spelled out because a lambda converts to a function pointer only when
  // the parameter type needs no deduction.
  auto s = FadeComponent<Image>(target, alpha, duration, [](Image* c) { return &c->color.a; });
  return s ? Add(s) : Tween();
}

Tween Tween::FadeTo(Text* target, float alpha, float duration) {
  auto s = FadeComponent<Text>(target, alpha, duration, [](Text* c) { return &c->color.a; });
  return s ? Add(s) : Tween();
}

Tween Tween::FadeTo(CanvasGroup* target, float alpha, float duration) {
  auto s = FadeComponent<CanvasGroup>(target, alpha, duration, [](CanvasGroup* c) { return &c->alpha; });
  return s ? Add(s) : Tween();
}

void Tween::KillAll(Object* target, bool complete) {
  if (!target) return;
  // Kill erases from g_tweens and may run completions that add to it, so the loop needs a copy.
  // Tweens added by those completions are not killed.
  auto list = g_tweens;
  for (auto& s : list)
    if (s->object.Get() == target) Tween(s).Kill(complete);
}

size_t Tween::Count() { return g_tweens.size(); }

void Tween::Tick(double scaledDt, double unscaledDt) {
  auto list = g_tweens;
  for (auto& s : list) {
    // Killed or finished by an earlier callback of this same pass, but still in the copy.
    if (s->done) continue;
    if (!TargetAlive(*s)) {
      Finish(s, false);
      continue;
    }
    double dt = s->unscaled ? unscaledDt : scaledDt;
    // With a delay of 0.5 and 0.4 already waited, a frame of 0.2 makes 0.6, and the 0.1 left over
    // goes to the movement at once.
    if (s->waited + 1e-9 < s->delay) {
      s->waited += dt;
      if (s->waited + 1e-9 < s->delay) continue;
      dt = std::max(0.0, s->waited - s->delay);  // what is left of this frame after the delay
    }
    if (!s->started) {
      s->started = true;
      if (s->capture) s->capture();
    }
    s->elapsed += dt;
    if (Advance(*s)) Finish(s, true);
  }
}

void Tween::Clear() {
  // Marks the states too, so that a Tick still walking its copy skips them; no completion runs.
  for (auto& s : g_tweens) s->done = true;
  g_tweens.clear();
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto s = state_.lock()) {
    // Negative counts all mean endless, stored as -1, and 0 plays once.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = state_.lock()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const {
  auto s = state_.lock();
  return s && !s->done && TargetAlive(*s);
}

void Tween::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || s->done) return;
  // With its target gone there is nothing to set, so even a completing Kill skips the callback.
  if (complete && TargetAlive(*s)) {
    ApplyEnd(*s);
    Finish(s, true);
  } else {
    Finish(s, false);
  }
}

float Tween::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kBack = 1.70158f;
  const float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    // Overshoots before settling: at t = 0.5 it returns about 1.088.
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    // Four parabolas that meet at 1: t = 0.5 falls in the second, becomes about -0.045 and returns
    // about 0.766.
    case Ease::OutBounce: {
      if (t < 1 / 2.75f) return 7.5625f * t * t;
      if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
      }
      if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
      }
      t -= 2.625f / 2.75f;
      return 7.5625f * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace engine
