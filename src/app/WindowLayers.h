#pragma once

// Where each screen stands in the window: one row per screen name (a direct child of a scene
// root). A new screen needs one row; a screen without a row is drawn as an overlay when it
// covers what lies before it, else in the stage.
//
//   switch (app::WindowLayers::Of(*child)) { case app::WindowLayers::Layer::Stage: ... }

#include <string_view>

namespace engine {
class Object;
}

namespace app {

class WindowLayers {
 public:
  enum class Layer {
    TopBar,     // fixed at the top: the date and the resources
    BottomBar,  // fixed at the bottom: the main screen's buttons as icons
    Stage,      // the middle: the world map, the battle map
    Dialogue,   // the dialogue box, over the bottom of the stage
    Overlay,    // a panel or dialog centred over the stage, the rest dimmed
    Toast,      // a short tip over the top of the stage
    Flow,       // anything else: one below the other in the stage
    Group,      // a screen holding screens: each child takes its own row
  };
  struct Row {
    std::string_view name;
    Layer layer;
  };
  static const Row kRows[];
  static const size_t kRowCount;

  // The row of o's name; without one: what o is (a city map or a battle holds the stage, a
  // dialogue box or tip its layer, a covering screen an overlay, else the flow).
  static Layer Of(const engine::Object& o);
};

}  // namespace app
