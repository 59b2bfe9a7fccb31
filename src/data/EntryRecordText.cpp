/*
 * Turns a separated text into a list of fields and back, with reads that tolerate short records: a
 * missing field reads as empty text, or as the caller's fallback for numbers.
 */
#include "data/EntryRecordText.h"

#include <charconv>

namespace game {

EntryRecordText::EntryRecordText(std::string_view text) : fields_(Split(text, kSeparator)) {}

std::vector<std::string> EntryRecordText::Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

const std::string& EntryRecordText::Field(size_t i) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kEmpty;
  return i < fields_.size() ? fields_[i] : kEmpty;
}

int EntryRecordText::ParseWholeOr(std::string_view text, int fallback) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts a minus sign but no plus, so the plus is stepped over first.
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole text must be used up: "12a" stops at the letter and gives fallback, as does a number
  // too large for int.
  if (first == last || ec != std::errc{} || ptr != last) return fallback;
  return value;
}

int EntryRecordText::FieldInt(size_t i, int fallback) const {
  return HasField(i) ? ParseWholeOr(fields_[i], fallback) : fallback;
}

std::string EntryRecordText::ToText() const {
  std::string out;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) out.push_back(kSeparator);
    out += fields_[i];
  }
  return out;
}

}  // namespace game
