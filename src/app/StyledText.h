#pragma once

// Rich-text spans of a label: <color=#RRGGBB[AA]>, <b>, <size=N> and their closing tags
// become colours, weights and sizes; the tags themselves are never shown. An unknown or
// unclosed tag stays as text.
//
//   auto spans = app::StyledText::Parse("<color=#FF5A5A>火</color>攻", black, 14);
//   spans[0].text == "火"; spans[0].color.r == 1;  spans[1].text == "攻";

#include <string>
#include <vector>

#include "engine/Color.h"

namespace app {

struct TextSpan {
  std::string text;
  engine::Color color;
  int fontSize = 14;
  bool bold = false;
};

class StyledText {
 public:
  static std::vector<TextSpan> Parse(const std::string& text, engine::Color color, int fontSize, bool bold = false);
  // The text without its tags.
  static std::string Plain(const std::string& text);
};

}  // namespace app
