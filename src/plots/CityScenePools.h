#pragma once

// The pools of a city scene with a city table: one pool per option tier, each the city's
// fixed entries, then the tier's offer entries repeated, and in a low-level city the idle
// entry once in pool 1 and twice in pool 2.
//
//   const auto& row = CityScenePools::RowOf(kCities, kOtherCity, city->GetLabelText());
//   CityScenePools::AddPools(*scene, row);

#include <span>
#include <string_view>

namespace game {

class PlotEvent;

class CityScenePools {
 public:
  // One city of a scene's table: its key, the tail of its opening (empty: none), how often
  // its offer entries repeat, and its fixed entries in order.
  struct CityRow {
    std::string_view city;
    std::string_view introTail;
    int repeats = 1;
    std::span<const std::string_view> fixed;
  };

  // The highest city level whose pools carry the idle entry.
  static constexpr int kIdleLevelMax = 5;

  // The row of the city, or the fallback.
  static const CityRow& RowOf(std::span<const CityRow> table, const CityRow& fallback, std::string_view city);
  // The three pools of the row. A city without offer entries gets the fixed entries alone.
  static void AddPools(PlotEvent& scene, const CityRow& row);

  CityScenePools() = delete;
};

}  // namespace game
