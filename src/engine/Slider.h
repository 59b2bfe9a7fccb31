#pragma once

// A slider between a minimum and a maximum, optionally in whole numbers.
//
//   auto* s = obj->AddComponent<engine::Slider>();
//   s->SetRange(1, 99);  s->SetWholeNumbers(true);
//   s->onValueChanged.Add([](float v) { ... });
//   s->SetValue(12.6f);               // clamped, rounded half to even: 13, listeners called
//   s->SetValueWithoutNotify(5);
//
// Listeners run only when the value really changes. Copies start without listeners.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Slider : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;

  Event<float> onValueChanged;
  bool interactable = true;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  bool WholeNumbers() const { return whole_; }
  float Value() const { return value_; }
  // 0..1 between the minimum and the maximum.
  float NormalizedValue() const;

  // A range with min above max is turned round. The value is re-clamped (listeners called).
  void SetRange(float minValue, float maxValue);
  void SetMinValue(float v) { SetRange(v, max_ > v ? max_ : v); }
  void SetMaxValue(float v) { SetRange(min_ < v ? min_ : v, v); }
  void SetWholeNumbers(bool whole);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);

 private:
  float Constrain(float v) const;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace engine
