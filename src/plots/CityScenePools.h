#pragma once

// The line pools the city scenes share: the city actions every city offers, then each
// option tier of the city twice over, one pool per tier.

namespace game {

class PlotEvent;

class CityScenePools {
 public:
  static void AddPools(PlotEvent& scene);

  CityScenePools() = delete;
};

}  // namespace game
