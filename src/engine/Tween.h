#pragma once

// Tweens: move, scale, z rotation and fade over time, driven by the engine loop's tween stage.
//
//   engine::Tween pulse = engine::Tween::ScaleTo(btn, 1.3f, 0.3f)
//                             .SetLoops(-1, engine::LoopType::Yoyo);   // forever, back and forth
//   engine::Tween::FadeTo(image, 0.0f, 1.0f).OnComplete([] { ... });   // fires once
//   engine::Tween::MoveAnchoredTo(panel, {0, 200}, 0.5f).SetEase(engine::Ease::OutQuad)
//       .SetDelay(0.2f).SetUnscaled(true);
//   pulse.Kill();            // stops where it is, no completion
//   pulse.Kill(true);        // jumps to the end value and runs the completion
//   engine::Tween::KillAll(obj);
//
// Start values are taken when the tween starts moving (after its delay). Loops: 1 plays once,
// n plays n times, -1 without end; Restart jumps back to the start value, Yoyo plays back. A
// tween whose object (or faded component) is destroyed stops without its completion. Tween is
// a weak handle: an empty or finished one reads IsActive() false and ignores calls.

#include <functional>
#include <memory>

#include "engine/Vec.h"

namespace engine {

class Object;
class Image;
class Text;
class CanvasGroup;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce
};

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

class Tween {
 public:
  Tween() = default;

  static Tween MoveAnchoredTo(Object* target, Vec2 to, float duration);
  static Tween MoveLocalTo(Object* target, Vec3 to, float duration);
  static Tween ScaleTo(Object* target, Vec3 to, float duration);
  static Tween ScaleTo(Object* target, float uniform, float duration);
  // Adds `degrees` to the z rotation over the duration.
  static Tween RotateZBy(Object* target, float degrees, float duration);
  static Tween FadeTo(Image* target, float alpha, float duration);
  static Tween FadeTo(Text* target, float alpha, float duration);
  static Tween FadeTo(CanvasGroup* target, float alpha, float duration);

  // Kills every tween on the object (not those on its children).
  static void KillAll(Object* target, bool complete = false);
  static size_t Count();
  // The engine's tween stage.
  static void Tick(double scaledDt, double unscaledDt);
  static void Clear();

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnComplete(std::function<void()> callback);

  bool IsActive() const;
  void Kill(bool complete = false);

  // Eased progress for t in 0..1.
  static float Evaluate(Ease ease, float t);

 private:
  explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
  static Tween Add(std::shared_ptr<detail::TweenState> s);
  std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
