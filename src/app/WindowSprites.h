#pragma once

// No pictures exist for the sprite names the screens use: each is drawn from this table as a
// shape, a colour and a glyph (the first character of the name or label), the same in every
// screen, so an icon reads as one wherever it stands.
//
//   app::SpriteLook look = app::WindowSprites::Look("city", "扬州");   // a disc, 扬

#include <string>

#include "engine/Color.h"

namespace app {

struct SpriteLook {
  enum class Shape { Disc, Tile, Dot, None };
  Shape shape = Shape::Tile;
  engine::Color color;
  std::string glyph;
};

class WindowSprites {
 public:
  // key: the sprite name (or, for a control without one, its label); label: the text shown
  // with it, whose first character is the glyph when the table gives none.
  static SpriteLook Look(const std::string& key, const std::string& label = {});
  // The first character (UTF-8) of text, markup left out.
  static std::string FirstCharacter(const std::string& text);
};

}  // namespace app
