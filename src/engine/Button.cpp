/*
 * Lets a click through only if the button's flag, its object's activity and the canvas groups
 * above all allow it.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace engine {

std::shared_ptr<Component> Button::Clone() const {
  auto copy = std::make_shared<Button>(*this);
  copy->onClick.RemoveAll();
  return copy;
}

bool Button::IsInteractable() const {
  Object* o = GetObject();
  return interactable && o && o->ActiveInHierarchy() && CanvasGroup::AllowsInteraction(o);
}

bool Button::Click() {
  // Checked once, before the listeners: one that clears interactable blocks later clicks.
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Text* Button::Label() const {
  Object* o = GetObject();
  return o ? o->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace engine
