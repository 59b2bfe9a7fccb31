#pragma once

// The scene of step 73, the one story scene with state of its own: its five battles take
// their persons from a fixed pool, each person at most once per scene object, and two of
// them are set aside at construction for the last battle's enemy side. While it runs the
// second mode's pack, team and stats screens stay shut (plotLock); the scene's close and a
// fallen hero (the travel task) open them again.

#include <memory>
#include <string>
#include <vector>

#include "plots/StoryScene.h"

namespace game {

class PlotScene71 : public StoryScene {
 public:
  // The pool's size at the start, and how many of its first entries the first pick draws from.
  static constexpr int kPoolSize = 24;
  static constexpr int kFirstPickRange = 7;

  // Sets plotLock, fills the pool in its fixed order and draws the two picks.
  PlotScene71(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // The maker of the step's table.
  static std::shared_ptr<StoryScene> Make(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent);

  // Takes one id at random out of the pool; an empty text once the pool is used up.
  std::string DrawFromPool();

  // The person ids not drawn yet: 24 at the start, 22 after construction.
  std::vector<std::string> idPool;
  // Drawn from the first seven entries, then from the first six left: enemies of the last battle.
  std::string firstPick;
  std::string secondPick;
};

}  // namespace game
