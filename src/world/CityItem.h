#pragma once

// A city node of the world map. So far its index, name and city record, and the travel
// distance the journey panel reads. The journey panel posts City_GetTo with the destination as a
// CityItem* payload (valid while the message is handled).

#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace game {

class CtyInfo;

class CityItem : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(CityItem)

  // Travel days from the player's current city (the main controller's map) to the node
  // of that index; 0 without a map or a current city.
  static int RingDistance(int destination);
  // The smallest of |c - d|, c - d + n and n - (c - d).
  static int RingDistance(int current, int destination, int count);

  // The node's position on the map.
  int index = 0;
  // The city's name (its label) and its record.
  std::string cityName;
  std::shared_ptr<CtyInfo> ctyInfo;
};

}  // namespace game
