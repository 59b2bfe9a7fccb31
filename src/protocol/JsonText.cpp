/*
 * Turns escaped ASCII JSON text back into UTF-8 and replaces substrings, the two steps that
 * prepare reply data for signing. Unescaped reads the escapes, joins surrogate pairs and hands
 * each code point to AppendUtf8.
 */
#include "protocol/JsonText.h"

#include <charconv>

namespace protocol {

namespace {

bool HexDigits(std::string_view text, uint32_t& value) {
  if (text.size() != 4) return false;
  // The parser stops at the first character that is no hexadecimal digit and still reports
  // success, so "12G4" would read as 0x12. Comparing the end pointer makes all four digits count.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + 4, value, 16);
  return ec == std::errc() && end == text.data() + 4;
}

}  // namespace

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Unescaped(std::string_view ascii) {
  std::string out;
  out.reserve(ascii.size());
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (ascii[i] != '\\' || i + 1 >= ascii.size()) {
      out.push_back(ascii[i]);
      continue;
    }
    const char c = ascii[++i];
    uint32_t cp = 0;
    switch (c) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u':
        if (i + 4 < ascii.size() && HexDigits(ascii.substr(i + 1, 4), cp)) {
          i += 4;
          uint32_t low = 0;
          if (cp >= 0xD800 && cp < 0xDC00 && i + 6 < ascii.size() && ascii.substr(i + 1, 2) == "\\u" &&
              HexDigits(ascii.substr(i + 3, 4), low) && low >= 0xDC00 && low < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            i += 6;
          }
          AppendUtf8(out, cp);
        } else {
          out.push_back(c);
        }
        break;
      default:
        out.push_back(c);
        break;
    }
  }
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again and the loop ends.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace protocol
