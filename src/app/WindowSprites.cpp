/*
 * Turns a sprite name into a shape, a colour and a glyph, with no image involved. Look searches a
 * fixed table for the exact name and otherwise falls back on a tile whose colour is hashed from
 * the key. Where the table fixes no glyph, both paths take it from FirstCharacter, which strips
 * markup and skips leading blanks.
 */
#include "app/WindowSprites.h"

#include <cstdint>
#include <string_view>

#include "app/StyledText.h"

namespace app {

namespace {

using Shape = SpriteLook::Shape;

// The views point at string literals, which last for the whole run, so the table can be constexpr.
struct Row {
  std::string_view name;
  Shape shape;
  engine::Color color;
  std::string_view glyph;  // empty: the label's first character
};

// The sprites the screens name; backgrounds draw nothing.
constexpr Row kTable[] = {
    {"city", Shape::Disc, {0.70f, 0.25f, 0.20f, 1}, ""},
    {"red_point", Shape::Dot, {0.90f, 0.15f, 0.12f, 1}, ""},
    {"red", Shape::Dot, {0.90f, 0.15f, 0.12f, 1}, ""},
    {"icons/food", Shape::Disc, {0.45f, 0.62f, 0.25f, 1}, "粮"},
    {"icons/gold", Shape::Disc, {0.85f, 0.66f, 0.18f, 1}, "金"},
    {"icons/coin", Shape::Disc, {0.72f, 0.55f, 0.30f, 1}, "钱"},
    {"btl_point", Shape::Disc, {0.50f, 0.46f, 0.40f, 1}, ""},
    {"btl_move", Shape::Disc, {0.25f, 0.65f, 0.35f, 1}, "移"},
    {"btl_item", Shape::Tile, {0.55f, 0.40f, 0.25f, 1}, ""},
    {"btl_building", Shape::Tile, {0.50f, 0.35f, 0.22f, 1}, ""},
    {"special_unit", Shape::Disc, {0.40f, 0.38f, 0.45f, 1}, "?"},
    {"btl_hp_fill", Shape::None, {}, ""},
    {"line", Shape::None, {}, ""},
    {"start_bg", Shape::None, {}, ""},
    {"start_bg2", Shape::None, {}, ""},
    {"start_bg3", Shape::None, {}, ""},
    {"event_bg", Shape::None, {}, ""},
};

// The colours of everything else, chosen by the key: deep tones the white glyph reads on.
constexpr engine::Color kPalette[] = {
    {0.33f, 0.47f, 0.66f, 1}, {0.62f, 0.30f, 0.24f, 1}, {0.30f, 0.52f, 0.40f, 1}, {0.55f, 0.42f, 0.20f, 1},
    {0.45f, 0.33f, 0.58f, 1}, {0.24f, 0.50f, 0.55f, 1}, {0.60f, 0.36f, 0.45f, 1}, {0.40f, 0.40f, 0.36f, 1},
};

}  // namespace

std::string WindowSprites::FirstCharacter(const std::string& text) {
  const std::string plain = StyledText::Plain(text);
  for (size_t i = 0; i < plain.size();) {
    const unsigned char c = static_cast<unsigned char>(plain[i]);
    // The lead byte tells the length: 粮 starts with 0xE7, which is below 0xF0, so three bytes are
    // taken.
    const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c != ' ' && c != '\n' && c != '\t') return plain.substr(i, len);
    i += len;
  }
  return {};
}

SpriteLook WindowSprites::Look(const std::string& key, const std::string& label) {
  for (const Row& row : kTable)
    if (row.name == key)
      return {row.shape, row.color, row.glyph.empty() ? FirstCharacter(label) : std::string(row.glyph)};
  SpriteLook look;
  look.shape = Shape::Tile;
  // A fixed hash, so a key keeps its colour on every build.
  uint32_t h = 2166136261u;
  // Read as unsigned char, so bytes above 0x7F hash alike whether plain char is signed or not; the
  // uint32_t product wraps by design.
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  look.color = kPalette[h % std::size(kPalette)];
  // Here an empty label falls back on the key; a table row without a glyph has no such fallback
  // and stays blank.
  look.glyph = FirstCharacter(label.empty() ? key : label);
  return look;
}

}  // namespace app
