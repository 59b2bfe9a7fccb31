/*
 * Gives map nodes a cached label text, a replaceable click action and empty default hooks.
 */
#include "world/MapNodeBase.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace game {

void MapNodeBase::RefreshNode() {}

void MapNodeBase::OnNodeAction() {}

// The first result is kept, even an empty one, so later changes to the widget or object name are
// not seen.
const std::string& MapNodeBase::GetLabelText() const {
  if (labelText_) return *labelText_;
  std::string text;
  engine::Object* self = GetObject();
  if (self != nullptr) {
    engine::Object* label = self->Find(kNameLabel);
    engine::Text* widget = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    text = widget != nullptr ? widget->text : self->Name();
  }
  labelText_ = std::move(text);
  return *labelText_;
}

void MapNodeBase::SetClickAction(std::function<void()> action) {
  engine::Object* self = GetObject();
  engine::Button* button = self != nullptr ? self->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr && self != nullptr) button = self->GetComponentInChildren<engine::Button>();
  // Removes only the listener added here earlier, so repeated calls do not stack actions.
  if (clickId_) {
    if (button != nullptr) button->onClick.Remove(*clickId_);
    clickId_.reset();
  } else {
    // Copied here because the action is moved into the button below.
    firstClickAction_ = action;
  }
  if (button != nullptr && action) clickId_ = button->onClick.Add(std::move(action));
}

}  // namespace game
