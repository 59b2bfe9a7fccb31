/*
 * The new state is stored before listeners run, so one that sets the same state again returns at
 * once.
 */
#include "engine/Toggle.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"

namespace engine {

std::shared_ptr<Component> Toggle::Clone() const {
  auto copy = std::make_shared<Toggle>(*this);
  copy->onValueChanged.RemoveAll();
  return copy;
}

void Toggle::SetIsOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  onValueChanged.Invoke(on_);
}

bool Toggle::IsInteractable() const {
  Object* o = GetObject();
  // A toggle without an object is not interactable.
  return interactable && o && o->ActiveInHierarchy() && CanvasGroup::AllowsInteraction(o);
}

}  // namespace engine
