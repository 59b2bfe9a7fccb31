/*
 * Turns one row of a scene's city table into three line pools on that scene. RowOf picks the row
 * by exact city text, and AddPools then appends one pool per option tier and finishes the last two
 * with the idle entry.
 */
#include "plots/CityScenePools.h"

#include <string>
#include <vector>

#include "plots/cities/CityLabels.h"
#include "story/PlotEvent.h"
#include "world/CtyInfo.h"

namespace game {

// The first match wins, so a duplicate city further down is never reached. The result refers into
// the table or to the fallback itself, so both must outlive it; a temporary fallback would leave
// it dangling.
const CityScenePools::CityRow& CityScenePools::RowOf(std::span<const CityRow> table, const CityRow& fallback,
                                                     std::string_view city) {
  for (const CityRow& row : table)
    if (row.city == city) return row;
  return fallback;
}

void CityScenePools::AddPools(PlotEvent& scene, const CityRow& row) {
  const std::vector<std::string> fixed(row.fixed.begin(), row.fixed.end());
  // A city with no offer text has no tiers; its pools still need the fixed entries.
  static const std::vector<std::string> kNoOffers;
  for (size_t tier = 0; tier < 3; ++tier) {
    const std::vector<std::string>& offers =
        tier < scene.cityOptionTiers.size() ? scene.cityOptionTiers[tier] : kNoOffers;
    scene.AddPoolWithOptions(row.repeats, offers, fixed);
  }
  // A scene without city info counts as level 0, so it gets the idle entries too.
  const int level = scene.GetCityInfo() ? scene.GetCityInfo()->level : 0;
  if (level > kIdleLevelMax) return;
  // Counts back from the end because the scene may already hold pools: with 2 there before, the
  // size is now 5, first is 2, and the idle entries go into pools 3 and 4.
  const size_t first = scene.linePools.size() - 3;
  scene.linePools[first + 1].emplace_back(city_labels::A07);
  scene.linePools[first + 2].emplace_back(city_labels::A07);
  scene.linePools[first + 2].emplace_back(city_labels::A07);
}

}  // namespace game
