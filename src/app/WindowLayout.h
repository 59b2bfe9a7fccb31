#pragma once

// Lays the scene out for the window as a game screen: a pure function of the scene roots
// (no SDL), so tests can check where each control is drawn.
//
//   app::WindowLayout layout(measure);       // measure: height of a wrapped text
//   app::DrawList list = layout.Build();
//
// Each screen takes the layer its row in WindowLayers gives: the top bar (date and
// resources), the stage (the city map fitted to it, the battle map with its operation panel
// as a bar below, else the city where the player stands), the main screen's buttons as a
// bar of icons, the dialogue box over the bottom of the stage (a tap on the stage goes on),
// panels and dialogs centred over the stage with what lies beneath dimmed, and tips as
// toasts. Nothing is placed off the window: a screen taller than its place scrolls inside it.
// Inside a screen objects flow top to bottom, depth first (a LayoutGroup side by side or in
// cells; children the code placed in a sized panel keep their places, scaled to the width).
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
  static constexpr float kTopBarHeight = 64;
  static constexpr float kBottomBarHeight = 88;
  static constexpr DrawRect kStage{0, kTopBarHeight, kWidth, kHeight - kTopBarHeight - kBottomBarHeight};
  // Height of a text wrapped to width.
  using Measure = std::function<float(const std::string& text, int fontSize, bool bold, float width)>;

  explicit WindowLayout(Measure measure = {});

  DrawList Build();
  // The wheel over a region that scrolls: true when it moved.
  bool Scroll(const DrawList& list, float x, float y, float steps);
  // The battle's hero as selected by a tap: its move points and attack targets are shown.
  bool HeroSelected() const { return heroSelected_; }
  // The stage of the last build: kStage, shorter when the bottom bar needs two rows.
  const DrawRect& StageRect() const { return stage_; }
  void SetHeroSelected(bool on) { heroSelected_ = on; }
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
  // Starts the next panel (a part drawn as one texture), shown within clip (w 0: all).
  void BeginPanel(DrawRect clip = {});
  // The buttons under o as a bar of icons with their labels in area, at most columns to a
  // row (rows of rowHeight), after o's other texts in small lines; returns the bottom.
  float IconBar(const engine::Object& o, DrawRect area, int columns, float rowHeight);
  size_t ItemCount() const { return list_.items.size(); }
  DrawItem& Item(size_t i) { return list_.items[i]; }
  // Moves the items from index begin on by dy.
  void Shift(size_t begin, float dy);

 private:
  float FlowOwn(const engine::Object& o, float x, float y, float w);
  float FlowChildren(const engine::Object& o, float x, float y, float w);
  static bool Placed(const engine::Object& o, const std::vector<const engine::Object*>& kids);
  float PlaceChildren(const engine::Object& o, const std::vector<const engine::Object*>& kids, float x, float y,
                      float w);
  float TextHeight(const std::string& text, int fontSize, bool bold, float width) const;
  enum class Anchor { Top, Centre, Bottom };
  // o flowed in box's width, placed at the anchor within box, scrolled when taller; returns
  // the shown rect (h 0: nothing drawn).
  DrawRect Region(const engine::Object& o, DrawRect box, Anchor anchor, engine::Color background, bool own);
  void TopBar(const engine::Object& o);
  void CityScene();
  void Stage(const engine::Object& o, DrawRect area);
  void Toast(const engine::Object& o, float& y);
  // An invisible tap area over rect for the first tap handler under o (none: nothing).
  void TapOver(const engine::Object& o, DrawRect rect, bool numbered);

  Measure measure_;
  DrawList list_;
  std::map<const engine::Component*, int> numbers_;
  std::set<const engine::Text*> consumed_;
  std::set<const engine::Object*> skip_;
  // The covering screen of this build: what it covers is dimmed.
  engine::CoverState cover_;
  int panel_ = -1;
  std::vector<size_t> panelStarts_;
  // Scroll offsets by screen, kept across builds.
  std::map<const engine::Object*, float> scrolls_;
  bool heroSelected_ = false;
  DrawRect stage_ = kStage;
};

}  // namespace app
