/*
 * Keeps a value and a handle size within 0..1, storing a new value before listeners run so that
 * they read the current one.
 */
#include "engine/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN needs its own test, since std::clamp would let it through.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

std::shared_ptr<Component> Scrollbar::Clone() const {
  auto copy = std::make_shared<Scrollbar>(*this);
  copy->onValueChanged.RemoveAll();
  return copy;
}

void Scrollbar::SetValue(float v) {
  v = Unit(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) { value_ = Unit(v); }

void Scrollbar::SetHandleSize(float s) { size_ = Unit(s); }

}  // namespace engine
