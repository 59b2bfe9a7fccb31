#include "core/CryptoText.h"

#include <cstdint>
#include <vector>

#include "engine/Crypto.h"

namespace game {

namespace {

// UTF-8 text split into characters (each kept as its own bytes) and code points.
// A byte that does not start a valid sequence stands alone as one character.
struct Chars {
  std::vector<std::string_view> bytes;
  std::vector<uint32_t> points;
};

Chars Split(std::string_view s) {
  Chars out;
  for (size_t pos = 0; pos < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || pos + len > s.size() || !engine::crypto::IsValidUtf8(s.substr(pos, len))) len = 1;
    uint32_t cp = len == 1 ? b0 : b0 & (0xFFu >> (len + 1));
    for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
    out.bytes.push_back(s.substr(pos, len));
    out.points.push_back(cp);
    pos += len;
  }
  return out;
}

// One byte of the display encoding: which character it belongs to and whether it is the
// first or the second byte of a double-byte character.
struct EncodedByte {
  size_t charIndex;
  bool highBit;
  bool lead;  // first byte of a double-byte character
};

}  // namespace

std::string CryptoText::ClipText(std::string_view text, int length, std::string_view suffix) {
  return ClipTextBytes(text, 0, length, suffix);
}

std::string CryptoText::ClipTextBytes(std::string_view text, int start, int length, std::string_view suffix) {
  const Chars chars = Split(text);
  const size_t s = start < 0 ? 0 : static_cast<size_t>(start);

  bool byCharacters = false;
  for (uint32_t cp : chars.points) {
    if ((cp > 0x0800 && cp < 0x4E00) || (cp >= 0xAC01 && cp <= 0xD7A2)) byCharacters = true;
  }
  if (byCharacters) {
    if (s >= chars.bytes.size() || length <= 0) return {};
    const size_t end = std::min(chars.bytes.size(), s + static_cast<size_t>(length));
    std::string out;
    for (size_t i = s; i < end; ++i) out += chars.bytes[i];
    return out;
  }

  if (length < 0) return std::string(text);
  std::vector<EncodedByte> bytes;
  for (size_t i = 0; i < chars.points.size(); ++i) {
    if (chars.points[i] < 0x80) {
      bytes.push_back({i, false, false});
    } else {
      bytes.push_back({i, true, true});
      bytes.push_back({i, true, false});
    }
  }
  if (s >= bytes.size()) return std::string(text);

  size_t end = s + static_cast<size_t>(length);
  std::string_view tail = suffix;
  if (end >= bytes.size()) {
    end = bytes.size();
    tail = {};
  } else if (end > s && bytes[end - 1].highBit) {
    // Count the run of high-bit bytes that ends at the last byte, from the clip start, in
    // pairs: an odd count means the clip stops on a character's first byte.
    size_t run = 0;
    for (size_t i = end; i > s && bytes[i - 1].highBit; --i) ++run;
    if (run % 2 == 1) ++end;
  }

  // Decode: a character whose two bytes are both inside becomes itself, a lone half '?'.
  std::string out;
  for (size_t i = s; i < end; ++i) {
    const EncodedByte& b = bytes[i];
    if (!b.highBit) {
      out += chars.bytes[b.charIndex];
    } else if (b.lead && i + 1 < end) {
      out += chars.bytes[b.charIndex];
      ++i;
    } else {
      out.push_back('?');
    }
  }
  out += tail;
  return out;
}

}  // namespace game
