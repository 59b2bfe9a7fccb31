#pragma once

namespace game {

// The five bonus kinds of a weapon skill slot, in the order panels list them
// and the slot text stores them.
enum class SxCls : int {
  atk = 0,
  hit = 1,
  crt = 2,
  suck = 3,
  pie = 4,
};

inline constexpr int kSxClsCount = 5;

}  // namespace game
