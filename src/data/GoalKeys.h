#pragma once

// The keys of the long-term goal rows (TaskDefs), one named constant per row that something
// feeds; progress is reported only through these. A key that names no row is logged and
// dropped by TaskDefs, and the wiring check fails on any call that passes another key.
//
//   GoalProgress::Get().AddTaskProgress(GoalKeys::kCityAction, 1);

#include <string_view>

#include "data/GoalRowIds.h"

namespace game::GoalKeys {

// Row 1: a bonus find on a killed animal, and the outcomes of the kind-C and kind-D city scenes.
inline constexpr std::string_view kAnimalFind = GoalRowIds::kIds[0];
// Row 2: a challenge task's city action in a city of the player's own sect.
inline constexpr std::string_view kOwnSectCity = GoalRowIds::kIds[1];
// Row 3: the wandering fighter's amounts.
inline constexpr std::string_view kWanderer = GoalRowIds::kIds[2];
// Rows 4 and 5: a city search that pays wood, or herbs.
inline constexpr std::string_view kWoodFind = GoalRowIds::kIds[3];
inline constexpr std::string_view kHerbFind = GoalRowIds::kIds[4];
// Rows 6, 12 and 16: a killed unit whose id the row's filter holds.
inline constexpr std::string_view kKillBandits = GoalRowIds::kIds[5];
inline constexpr std::string_view kKillVillains = GoalRowIds::kIds[11];
inline constexpr std::string_view kKillCult = GoalRowIds::kIds[15];
// Row 7: the items a mission reward gives.
inline constexpr std::string_view kMissionItems = GoalRowIds::kIds[6];
// Rows 8 and 15: reached by their standing tests only.
inline constexpr std::string_view kStandingA = GoalRowIds::kIds[7];
inline constexpr std::string_view kStandingB = GoalRowIds::kIds[14];
// Row 9: any resource find of a city search.
inline constexpr std::string_view kResourceFind = GoalRowIds::kIds[8];
// Row 10: a city action picked from a city event's choices.
inline constexpr std::string_view kCityAction = GoalRowIds::kIds[9];
// Rows 13 and 14: a purchase in the resource shop, of a chest or of any other item.
inline constexpr std::string_view kShopChest = GoalRowIds::kIds[12];
inline constexpr std::string_view kShopItem = GoalRowIds::kIds[13];
// Row 17: a won feud in which the player took a side.
inline constexpr std::string_view kFeudWon = GoalRowIds::kIds[16];
// Row 19: an item found by a city action, by the row's filter.
inline constexpr std::string_view kItemFind = GoalRowIds::kIds[18];
// Rows 20 and 21: silver and coins spent.
inline constexpr std::string_view kSpendYl = GoalRowIds::kIds[19];
inline constexpr std::string_view kSpendCoins = GoalRowIds::kIds[20];

}  // namespace game::GoalKeys
