#pragma once

// A one-line text input.
//
//   field->characterLimit = 12;                 // 0: no limit; counted in characters (UTF-8)
//   field->onValueChanged.Add([](const std::string& s) { ... });
//   field->onEndEdit.Add([](const std::string& s) { ... });
//   field->SetText("typed");                    // what typing does; cut to the limit
//   field->EndEdit();                           // what leaving the field does
//
// Copies start without listeners.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class InputField : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  int characterLimit = 0;
  bool interactable = true;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  void EndEdit() { onEndEdit.Invoke(text_); }

  // The first `limit` UTF-8 characters of text (all of it when limit <= 0).
  static std::string CutToCharacters(const std::string& text, int limit);

 private:
  std::string text_;
};

}  // namespace engine
