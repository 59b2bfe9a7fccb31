#pragma once

// What the two time panels share: the hero's portrait and the early end by a defence wave.

namespace engine {
class Image;
}  // namespace engine

namespace game {

class GameCtl;
class PanelBase;

class TimePanelSupport {
 public:
  // Shows the player unit's portrait once (portraitSet keeps later openings from it).
  static void LoadPortrait(GameCtl* ctl, engine::Image* image, bool& portraitSet);
  // Hides the panel when it shows and posts City_GetTo with the player's current city.
  static void EndByWave(PanelBase& panel);
};

}  // namespace game
