/*
 * Stores the field's text cut to its limit and reports changes to listeners. SetText and
 * SetTextWithoutNotify share CutToCharacters, and only the first raises onValueChanged.
 */
#include "engine/InputField.h"

namespace engine {

std::shared_ptr<Component> InputField::Clone() const {
  auto copy = std::make_shared<InputField>(*this);
  copy->onValueChanged.RemoveAll();
  copy->onEndEdit.RemoveAll();
  return copy;
}

std::string InputField::CutToCharacters(const std::string& text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // With limit 2, "héllo" is cut before its first l, after 3 bytes.
      if (count == limit) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

void InputField::SetText(const std::string& text) {
  std::string cut = CutToCharacters(text, characterLimit);
  // Compared after the cut: with limit 3 and "abc" stored, "abcd" raises no event.
  if (cut == text_) return;
  text_ = std::move(cut);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = CutToCharacters(text, characterLimit); }

}  // namespace engine
