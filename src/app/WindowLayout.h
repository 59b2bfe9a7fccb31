#pragma once

// Lays the scene out for the window: a pure function of the scene roots (no SDL), so tests
// can check where each control is drawn.
//
//   app::WindowLayout layout(measure);       // measure: height of a wrapped text
//   app::DrawList list = layout.Build(0);    // page scrolled by 0 pixels
//
// Every active root draws its own widgets, then its panels (its children) one below the
// other in sibling order, each on its own background. Inside a panel objects flow top to
// bottom, depth first, each object's widgets in the order added; a LayoutGroup lays its
// children side by side (horizontal) or in cells (grid); a panel the code sized, with
// children it placed, keeps their places, scaled to the width. The city map and the battle map are
// drawn by their own views at their objects' positions (WorldMapView, BattleMapView).
// Controls carry the text front-end's numbers, so a click and `tap N` reach the same object.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/DrawList.h"
#include "engine/Touch.h"

namespace engine {
class Component;
class Object;
class Text;
}  // namespace engine

namespace app {

class WindowLayout {
 public:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;
  static constexpr float kMargin = 8;
  // Height of a text wrapped to width.
  using Measure = std::function<float(const std::string& text, int fontSize, bool bold, float width)>;

  explicit WindowLayout(Measure measure = {});

  DrawList Build(float scroll = 0);
  // Without a font: a CJK character as wide as the size, others half of it.
  static float EstimateHeight(const std::string& text, int fontSize, float width);

  // Used by the map views.
  float Flow(const engine::Object& o, float x, float y, float w);
  void Add(DrawItem item);
  int NumberOf(const engine::Component* widget) const;
  // The texts (small) and numbered controls (small buttons) of o's subtree from (x, y) down;
  // returns the bottom.
  float PartsBelow(const engine::Object& o, float x, float y, float w);
  void Skip(const engine::Object* o) { skip_.insert(o); }
  int Panel() const { return panel_; }

 private:
  float FlowOwn(const engine::Object& o, float x, float y, float w);
  float FlowChildren(const engine::Object& o, float x, float y, float w);
  static bool Placed(const engine::Object& o, const std::vector<const engine::Object*>& kids);
  float PlaceChildren(const engine::Object& o, const std::vector<const engine::Object*>& kids, float x, float y,
                      float w);
  float TextHeight(const std::string& text, int fontSize, bool bold, float width) const;

  Measure measure_;
  DrawList list_;
  std::map<const engine::Component*, int> numbers_;
  std::set<const engine::Text*> consumed_;
  std::set<const engine::Object*> skip_;
  // The covering screen of this build: what it covers is dimmed.
  engine::CoverState cover_;
  int panel_ = 0;
};

}  // namespace app
