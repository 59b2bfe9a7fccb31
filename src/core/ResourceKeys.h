#pragma once

// The texts that name a resource in costs, payouts and reward entries ("银两_30",
// "[资源]粮食+20"). The player record and the team map them onto their fields.

#include <string_view>

namespace game::ResourceKeys {

// The player record's five (PlayerData::GetResource); the first two are also the team's
// gold and food.
inline constexpr std::string_view kYl = "银两";     // resYl
inline constexpr std::string_view kSw = "粮食";     // resSw
inline constexpr std::string_view kMc = "木材";     // resMc
inline constexpr std::string_view kYc = "药材";     // resYc
inline constexpr std::string_view kTimed = "体力";  // resTimed
// The team's two point counts (Team::AddResource).
inline constexpr std::string_view kPoints = "属性点";   // sxd
inline constexpr std::string_view kPoints2 = "悟性点";  // wxd

// One of the player record's five (PlayerData::IsResourceKey).
constexpr bool IsPlayerResource(std::string_view key) {
  return key == kYl || key == kSw || key == kMc || key == kYc || key == kTimed;
}

}  // namespace game::ResourceKeys
