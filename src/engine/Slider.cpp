/*
 * Each value set goes through Constrain before it is stored, and a change of range or rounding
 * sends the current value through SetValue again, so listeners hear of the shift.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Component> Slider::Clone() const {
  auto copy = std::make_shared<Slider>(*this);
  copy->onValueChanged.RemoveAll();
  return copy;
}

float Slider::Constrain(float v) const {
  if (std::isnan(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (whole_) v = std::nearbyint(v);  // default rounding: half to even
  return v;
}

// An empty range would divide by zero, so it reads as 0.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetRange(float minValue, float maxValue) {
  if (minValue > maxValue) std::swap(minValue, maxValue);
  min_ = minValue;
  max_ = maxValue;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  SetValue(value_);
}

void Slider::SetValue(float v) {
  float c = Constrain(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

// With a range of 1..99, 0.5 gives 50. A NaN passes this clamp and becomes min_ in Constrain.
void Slider::SetNormalizedValue(float t) { SetValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

}  // namespace engine
