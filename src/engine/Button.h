#pragma once

// A button: click listeners, each removable on its own, and an interactable flag.
//
//   auto* btn = obj->AddComponent<engine::Button>();
//   int id = btn->onClick.Add([] { ... });
//   btn->onClick.Remove(id);          // the other listeners stay
//   btn->interactable = false;        // taps do nothing
//   btn->Label()->text = "OK";        // its first Text child (or its own Text)
//   engine::Touch::TapPath("Canvas/btnOk");   // how input reaches it
//
// Copies made by Object::Instantiate start without listeners (they belong to the original).

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Text;

class Button : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;

  Event<> onClick;
  bool interactable = true;

  // Interactable, active in the hierarchy and not switched off by a canvas group above.
  bool IsInteractable() const;
  // Runs the listeners when interactable; returns whether it did.
  bool Click();
  // The Text on this object, else the first Text below it (inactive ones too); null if none.
  Text* Label() const;
};

}  // namespace engine
