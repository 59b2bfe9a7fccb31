#pragma once

// A scroll bar: a value 0..1 and the handle size 0..1.
//
//   bar->onValueChanged.Add([](float v) { ... });
//   bar->SetValue(0.5f);      // clamped; listeners run when it changes
//
// Copies start without listeners.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Scrollbar : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;

  Event<float> onValueChanged;
  bool interactable = true;

  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float HandleSize() const { return size_; }
  void SetHandleSize(float s);

 private:
  float value_ = 0, size_ = 0.2f;
};

}  // namespace engine
