#pragma once

// One defence wave: the attacking sect, its counter (kept by the save as the wave's
// time) and the sects that join the battle.

#include <string>
#include <vector>

namespace game {

struct BaoweiWave {
  std::string sectName;
  int counter = 0;
  std::vector<std::string> joiningSects;
  bool announced = false;
};

}  // namespace game
