#pragma once

// The floating texts over one battle unit: a spawner (one per unit) that makes a text
// object per note under the battle's jump layer, keeps at most six alive, oldest first,
// and lifts the older ones as new ones come. Each text carries a FloatingNumberB that makes
// it rise, fade and die after 2 s. Nothing floats while battle effects are off.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class BtlUnit;
class JumpText;

// One rising text.
class FloatingNumberB : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(FloatingNumberB)
  static constexpr float kLifetime = 2.0f;
  static constexpr float kStartRise = 50.0f;
  static constexpr float kRiseSpeed = 50.0f;
  static constexpr float kFadeSpeed = 0.6f;

  engine::Ref<engine::Text> num;
  float lifetime = kLifetime;
  float rise = kStartRise;
  float offsetY = 0.0f;
  engine::Color mCurrColor;
  engine::Ref<JumpText> sjTxt;

  void SetAnchor(engine::Object* anchorObject) { anchor_ = anchorObject; }
  void Update() override;
  void OnDisable() override;

 private:
  void Die();
  engine::Ref<engine::Object> anchor_;
};

class JumpText : public engine::Component {
 public:
  static constexpr size_t kMaxAlive = 6;
  // The text template of the resource cache, and its font size.
  static constexpr std::string_view kTemplate = "JumpText";
  static constexpr int kTemplateFontSize = 24;
  static constexpr float kBoldFrom = 1.3f;
  static constexpr float kGrowScale = 1.2f;
  static constexpr float kGrowSeconds = 0.35f;

  // Shared switch of the battle's floating texts.
  static inline bool effectsOn = true;

  // The unit's spawner, made on the unit's object.
  static JumpText* CreateJumpText(BtlUnit* unit);
  // Registers the text template (before the resource cache loads).
  static void RegisterTemplate();

  // A new text over the unit; the older ones rise 25 more.
  void Jump(engine::Color color, float size, const std::string& text);
  // The same, but every older text sits 50 above its own rise.
  void ShowJump(engine::Color color, float size, const std::string& text);

  // The alive texts, oldest first.
  const std::vector<engine::Ref<FloatingNumberB>>& Alive() const { return alive_; }
  // Their words, oldest first.
  std::vector<std::string> AliveTexts() const;
  // The newest alive text, or null.
  FloatingNumberB* Newest() const;
  void Forget(const FloatingNumberB* text);
  // Every alive text goes.
  void Clear();

  engine::Ref<BtlUnit> unit;

 private:
  void Spawn(engine::Color color, float size, const std::string& text, bool setLift);
  engine::Object* Parent();

  engine::Ref<engine::Object> parent_;
  bool parentLooked_ = false;
  std::vector<engine::Ref<FloatingNumberB>> alive_;
};

}  // namespace game
