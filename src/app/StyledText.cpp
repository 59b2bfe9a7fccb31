/*
 * Cuts a label into spans in one pass from left to right, with open colours and sizes on stacks so
 * that a closing tag brings back the value before it.
 */
#include "app/StyledText.h"

#include <charconv>

namespace app {

namespace {

bool ParseHex(std::string_view hex, engine::Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    auto [p, ec] = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, v[i], 16);
    // Both characters must be hex digits: "5G" stops after the 5 and fails, leaving out as it was.
    if (ec != std::errc() || p != hex.data() + i * 2 + 2) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

}  // namespace

std::vector<TextSpan> StyledText::Parse(const std::string& text, engine::Color color, int fontSize, bool bold) {
  std::vector<TextSpan> spans;
  std::vector<engine::Color> colors{color};
  std::vector<int> sizes{fontSize};
  int boldDepth = bold ? 1 : 0;
  std::string run;
  // Runs before each style change, because a span takes the style in force while its characters
  // were read; an empty run adds no span.
  auto flush = [&] {
    if (run.empty()) return;
    spans.push_back({run, colors.back(), sizes.back(), boldDepth > 0});
    run.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string::npos) {
        std::string_view tag(text.data() + i + 1, end - i - 1);
        bool known = true;
        engine::Color c;
        // Stays 0 when the number is missing or too big for an int, so "size=" and an overflow
        // fail the size > 0 test and stay as text.
        int size = 0;
        if (tag.starts_with("color=#") && ParseHex(tag.substr(7), c)) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) {
          flush();
          --boldDepth;
        } else if (tag.starts_with("size=") &&
                   std::from_chars(tag.data() + 5, tag.data() + tag.size(), size).ptr == tag.data() + tag.size() &&
                   size > 0 && size <= 200) {
          flush();
          sizes.push_back(size);
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    // An unknown tag gives up just its opening bracket here, so a known tag that starts further in
    // is still found.
    run += text[i++];
  }
  flush();
  return spans;
}

std::string StyledText::Plain(const std::string& text) {
  std::string out;
  for (const TextSpan& s : Parse(text, {}, 14)) out += s.text;
  return out;
}

}  // namespace app
