#pragma once

// What the two time panels share: the place on top of every other screen while days pass, a
// battle holding the days, and the early end by a defence wave.

namespace game {

class GameCtl;
class PanelBase;

class TimePanelSupport {
 public:
  // Draws the panel over every other screen: while days pass nothing beneath it takes a tap
  // (the dialogue of the city left behind could otherwise start a battle mid-journey).
  static void BringToFront(PanelBase& panel);
  // A battle running: the days wait for its end (an arrival would move the player mid-fight).
  static bool BattleHolds(const GameCtl* ctl);
  // Hides the panel when it shows and posts City_GetTo with the player's current city.
  static void EndByWave(PanelBase& panel);
};

}  // namespace game
