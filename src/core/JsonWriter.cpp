/*
 * Builds compact JSON by walking a value recursively and appending each part to one output string.
 * Append dispatches on the value's type and hands texts and object keys to AppendString, which
 * reserves the exact escaped size before it writes. Both report failure by returning false, which
 * passes straight up through the recursion and leaves a partial text in the output. Compact is
 * where that partial text is dropped and the library's writer takes over.
 */
#include "core/JsonWriter.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "core/Utf8.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Bytes copied as they are: all of printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  // The range runs through 0x7F, so DEL is copied unescaped too.
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// How many bytes an escape adds to each byte: nested records are texts dense with quotes.
constexpr auto kEscapeExtra = [] {
  std::array<uint8_t, 256> extra{};
  for (int c = 0; c < 0x20; ++c) extra[c] = 5;  // \u00XX
  // Must follow the loop above: it lowers \b, \t, \n, \f and \r from 5 to 1, as they have
  // two-character escapes.
  for (int c : {'"', '\\', '\b', '\t', '\n', '\f', '\r'}) extra[c] = 1;
  return extra;
}();

// The text quoted and escaped as the library escapes it; false for text that is not UTF-8.
// It is measured first and then written in place.
bool AppendString(std::string& out, const std::string& text) {
  size_t extra = 0;
  for (const char c : text) extra += kEscapeExtra[static_cast<unsigned char>(c)];
  const size_t start = out.size();
  // Exact room, the 2 being the outer quotes. The three bytes a"b have extra 1, so 6 bytes are
  // added: "a\"b". The tables and the switch below must agree, or the writes miss this size.
  out.resize(start + text.size() + extra + 2);
  char* o = out.data() + start;
  *o++ = '"';
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    while (p < end && kPlain[static_cast<unsigned char>(*p)]) *o++ = *p++;
    // At end, *p is the string's terminating null; without this check it would be escaped as a
    // control byte, past the reserved room.
    if (p == end) break;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80) {
      // Multi-byte sequences are copied whole and count no extra bytes; a length of 0 marks bad
      // UTF-8.
      const size_t n = Utf8::SequenceLength(p, end);
      if (n == 0) return false;
      for (size_t i = 0; i < n; ++i) *o++ = *p++;
      continue;
    }
    *o++ = '\\';
    switch (c) {
      case '"':
      case '\\':
        *o++ = static_cast<char>(c);
        break;
      case '\b':
        *o++ = 'b';
        break;
      case '\t':
        *o++ = 't';
        break;
      case '\n':
        *o++ = 'n';
        break;
      case '\f':
        *o++ = 'f';
        break;
      case '\r':
        *o++ = 'r';
        break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        *o++ = 'u';
        *o++ = '0';
        *o++ = '0';
        *o++ = kHex[c >> 4];
        *o++ = kHex[c & 15];
        break;
      }
    }
    ++p;
  }
  *o++ = '"';
  return true;
}

template <typename Number>
void AppendNumber(std::string& out, Number n) {
  // The longest 64-bit values, signed or unsigned, take 20 characters, so to_chars cannot run out
  // of room.
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, static_cast<size_t>(end - digits));
}

bool Append(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      out += "null";
      return true;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return true;
    case Json::value_t::number_integer:
      AppendNumber(out, value.get<int64_t>());
      return true;
    // Kept apart from the signed case: 18446744073709551615 read as int64_t would come out as -1.
    case Json::value_t::number_unsigned:
      AppendNumber(out, value.get<uint64_t>());
      return true;
    case Json::value_t::number_float:
      // Its shortest form, as the library writes it.
      out += value.dump();
      return true;
    case Json::value_t::string:
      return AppendString(out, value.get_ref<const std::string&>());
    case Json::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const Json& item : value) {
        if (!first) out.push_back(',');
        first = false;
        if (!Append(out, item)) return false;
      }
      out.push_back(']');
      return true;
    }
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
        if (!first) out.push_back(',');
        first = false;
        if (!AppendString(out, key)) return false;
        out.push_back(':');
        if (!Append(out, item)) return false;
      }
      out.push_back('}');
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string JsonWriter::Compact(const Json& value) {
  std::string out;
  if (Append(out, value)) return out;
  // Starts again from the whole value; the replace handler puts U+FFFD for bad bytes where the
  // default one would throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace game
