#pragma once

namespace game {

// Kind of being a unit is; beasts give half experience unless special.
enum class UnitType : int {
  Human = 0,
  Animal = 1,
};

}  // namespace game
