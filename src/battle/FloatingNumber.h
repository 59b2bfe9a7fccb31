#pragma once

// A stand-alone floating number placed in world space beside any anchor: it rises, fades
// and dies after 2 s. Two numbers spawned on top of each other do not overlap: the older
// one is lifted. The battle floats its texts with JumpText instead.

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

struct JumpColors;

class FloatingNumber : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(FloatingNumber)
  static constexpr float kLifetime = 2.0f;
  static constexpr float kLift = 60.0f;
  static constexpr float kRiseSpeed = 50.0f;
  static constexpr float kFadeSpeed = 1.0f;
  // Nearer than this (x, then y, times the interface scale) to the previous number lifts it.
  static constexpr float kNearX = 2.0f;
  static constexpr float kNearY = 10.0f;
  static constexpr float kPushUp = 30.0f;

  // The template of the resource cache: the floating text's font with this component.
  static constexpr std::string_view kTemplate = "FloatingNumber";
  static void RegisterTemplate();
  static void BuildObject(engine::Object& root);

  engine::Ref<engine::Text> num;
  float lifetime = kLifetime;
  engine::Ref<engine::Object> anchor;
  engine::Vec3 offset{};
  engine::Color colour;

  // A new number beside the anchor, under the anchor's parent.
  static FloatingNumber* Jump(engine::Object* anchorObject, engine::Color colour, float size,
                              const std::string& content);
  // The most recently spawned number that still lives, or null.
  static FloatingNumber* Previous();
  static void ForgetPrevious();

  void Init(engine::Object* anchorObject, engine::Color colour, float size, const std::string& content);
  // On the anchor, the text only.
  void InitPlain(engine::Object* anchorObject, const JumpColors& unused, const std::string& content);

  void Update() override;
  void OnDisable() override;

 private:
  void Die();
};

}  // namespace game
