#pragma once

// The difficulty of a guide card; the numbers are fixed.

namespace game {

enum class NanduType : int {
  VSimple = 0,
  Simple = 1,
  Normal = 2,
  Hard = 3,
  VHard = 4,
  VVHard = 5,
  Task = 6,
};

}  // namespace game
