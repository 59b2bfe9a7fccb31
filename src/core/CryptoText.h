#pragma once

// Two text clipping helpers.

#include <string>
#include <string_view>

namespace game {

class CryptoText {
 public:
  // ClipTextBytes from position 0.
  static std::string ClipText(std::string_view text, int length, std::string_view suffix);

  // Texts holding a character in U+0801..U+4DFF or U+AC01..U+D7A2 are clipped by
  // characters (no suffix; a start at or past the end gives the empty text). Other texts
  // are clipped by bytes of the device's display encoding, a double-byte encoding in
  // which ASCII takes one byte and every other character two (both with the high bit
  // set): a negative length or a start at or past the end gives the text unchanged; a
  // clip reaching the end drops the suffix; a clip ending on the first byte of a
  // character takes its second byte too. A start below 0 counts as 0.
  static std::string ClipTextBytes(std::string_view text, int start, int length, std::string_view suffix);
};

}  // namespace game
