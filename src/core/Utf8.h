#pragma once

// Well-formed UTF-8 as the game's JSON reader and writer take it: the library's rules.

#include <cstddef>

namespace game {

class Utf8 {
 public:
  // The length of the well-formed character of two to four bytes at p (no overlong form,
  // no surrogate, nothing past U+10FFFF), or 0. Reads nothing at or past end.
  static size_t SequenceLength(const char* p, const char* end) {
    const auto at = [p, end](ptrdiff_t i) { return p + i < end ? static_cast<unsigned char>(p[i]) : 0u; };
    const auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned b0 = at(0);
    if (in(b0, 0xC2, 0xDF)) return in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
      const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
      return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
      const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
      return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }
};

}  // namespace game
