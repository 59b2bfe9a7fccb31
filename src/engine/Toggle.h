#pragma once

// An on/off switch. A tap flips it when interactable.
//
//   toggle->onValueChanged.Add([](bool on) { ... });
//   toggle->SetIsOn(true);               // listeners run when it changes
//
// Copies start without listeners.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Toggle : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;

  Event<bool> onValueChanged;
  bool interactable = true;

  bool IsOn() const { return on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { on_ = on; }
  bool IsInteractable() const;

 private:
  bool on_ = false;
};

}  // namespace engine
