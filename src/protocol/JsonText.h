#pragma once

// The JSON text forms both ends of the game server's envelope sign: the compact ASCII
// writing of a value and that text with its escapes undone.
//
//   std::string body = protocol::CompactAscii(json);   // "{\"name\":\"\\u4fa0\"}"
//   std::string u = protocol::Unescaped(body);         // "{\"name\":\"侠\"}"

#include <cstdint>
#include <string>
#include <string_view>

namespace protocol {

// The UTF-8 bytes of the code point, appended.
void AppendUtf8(std::string& out, uint32_t cp);

// The text with its escapes undone: a backslash and 'u' with four hexadecimal digits (a
// surrogate pair as two escapes) become that character, the control escapes their
// character, a backslash before anything else that character; a malformed \u stays 'u'.
std::string Unescaped(std::string_view ascii);

// Every occurrence of from replaced by to, left to right; an empty from changes nothing.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// The compact JSON text of the value in printable ASCII: the writer escapes every other
// character but DEL, which is escaped here. A null value writes as the empty text.
template <class Json>
std::string CompactAscii(const Json& value) {
  if (value.is_null()) return "";
  std::string text = value.dump(-1, ' ', true);
  ReplaceAll(text, "\x7f", "\\u007f");
  return text;
}

}  // namespace protocol
