#pragma once

// The main mode's world map as the scene lays it out: one row per city node, in the order
// of the map's content (the ring of travel), with its id, kind and level. The first city is
// where a new game starts: the story's first step is there.

#include <array>
#include <string_view>

#include "world/PlaceLabels.h"

namespace game {

struct WorldMapRow {
  std::string_view name;
  int id;
  // 'P' plain, or the kind 'A' to 'F' of CityNodeVariantA..F.
  char kind;
  int lv;
};

inline constexpr std::array<WorldMapRow, 35> kWorldMap = {{
    {place::kC1, 1, 'C', 1},   {place::kC32, 2, 'A', 1},  {place::kC14, 3, 'B', 1},  {place::kC7, 4, 'D', 2},
    {place::kC28, 5, 'C', 1},  {place::kC2, 6, 'F', 2},   {place::kC24, 7, 'F', 2},  {place::kC11, 8, 'B', 2},
    {place::kC23, 9, 'D', 1},  {place::kC26, 10, 'F', 2}, {place::kC6, 11, 'C', 3},  {place::kC8, 12, 'B', 2},
    {place::kC16, 13, 'F', 2}, {place::kC12, 14, 'D', 2}, {place::kC29, 15, 'F', 3}, {place::kC15, 16, 'C', 3},
    {place::kC5, 17, 'F', 3},  {place::kC9, 18, 'B', 1},  {place::kC17, 19, 'F', 2}, {place::kL4, 20, 'D', 1},
    {place::kC33, 21, 'F', 2}, {place::kC25, 22, 'C', 2}, {place::kC3, 23, 'B', 3},  {place::kC13, 24, 'F', 2},
    {place::kC4, 25, 'D', 3},  {place::kC31, 26, 'F', 2}, {place::kC10, 27, 'C', 2}, {place::kC21, 28, 'F', 2},
    {place::kC27, 29, 'B', 2}, {place::kC35, 30, 'F', 2}, {place::kC20, 31, 'D', 2}, {place::kC22, 32, 'F', 2},
    {place::kC18, 33, 'C', 3}, {place::kC19, 34, 'B', 1}, {place::kC34, 35, 'E', 1},
}};

}  // namespace game
