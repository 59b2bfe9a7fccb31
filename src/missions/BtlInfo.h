#pragma once

// The description of one battle. So far its place; the kind, enemy groups, rewards and
// round limit grow here.

#include <string>

namespace game {

class BtlInfo {
 public:
  // The name of the place the battle is fought at.
  std::string placeName;
};

}  // namespace game
