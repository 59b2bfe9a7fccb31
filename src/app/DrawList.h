#pragma once

// What the window front-end draws: a flat list of shapes and texts in window pixels
// (540×960, y down), in drawing order, each tied to the scene object it shows.
// WindowLayout builds it from the scene; WindowPainter draws it; clicks are hit-tested on it.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace app {

struct DrawRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  float CenterX() const { return x + w / 2; }
  float CenterY() const { return y + h / 2; }
};

struct DrawItem {
  enum class Kind {
    Panel,    // a panel's or tip's background
    Bubble,   // a dialogue bubble (side: -1 left, 0 centre, 1 right)
    Text,     // a text with styled spans
    Button,   // rounded shape, label in text
    Toggle,   // check box, value 1 when on
    Slider,   // bar, value 0..1 of its range, text its number
    Input,    // field, text its content
    Image,    // shape in its colour, text its sprite name
    TapArea,  // a tap-anywhere layer, text its action
    Scroll,   // a scroll or list view's bar, value its position 0..1
    Line,     // from (x, y) to (x + w, y + h)
    Disc,     // a filled circle in rect
    Bar,      // a fill bar, value 0..1
    Icon,     // a sprite's look (WindowSprites): side its shape, text its glyph
    Veil,     // a plain translucent fill: what an overlay dims
    Ring,     // a highlight ring in rect: a target to tap
  };
  Kind kind = Kind::Panel;
  DrawRect rect;
  engine::Color color = engine::Color::White();
  std::string text;
  int fontSize = 14;
  bool bold = false;
  engine::TextAnchor align = engine::TextAnchor::UpperLeft;
  float value = 0;
  // Drawn dimmed: a control that takes no input now.
  bool dim = false;
  // The text front-end's number of this control, 0 for none (never drawn: the window has none).
  int number = 0;
  int side = 0;
  // A tap selects the battle's hero (the window's own choice, no scene object).
  bool select = false;
  // Which panel it belongs to (panels are cached as textures).
  int panel = 0;
  // Tapped through the touch path; wheel and typing go to widget.
  engine::Ref<engine::Object> object;
  engine::Ref<engine::Component> widget;
};

// A part of the window whose content scrolls inside it (an overlay taller than the stage).
struct ScrollRegion {
  DrawRect rect;
  const engine::Object* owner = nullptr;
  float offset = 0, max = 0;
};

struct DrawList {
  std::vector<DrawItem> items;
  // Per panel: what of it shows (w 0: all); a click outside misses its items.
  std::vector<DrawRect> panelClips;
  std::vector<ScrollRegion> scrolls;
  // One key per panel: when a panel's key is unchanged its cached texture is reused.
  std::vector<size_t> panelKeys;
  size_t Key() const;
};

}  // namespace app
