#pragma once

// The fixed texts more than one city scene uses, by label: the intro's lead, the option
// that declines, and the action keys that two scenes share. A key is the text of a pool
// entry (an offer entry reads the offer prefix and the kind, so "遭遇路霸" is the offer of
// 路霸), and the two toll keys are also the ids of the trophy items the market buys.

#include <string_view>

#include "story/PlotEvent.h"

namespace game::city_labels {

// Before the city's name or title in a city scene's intro.
inline constexpr std::string_view kIntroLead = "你来到了";
// The option that turns an offer down.
inline constexpr std::string_view O1 = "不必了";

// ---- Action keys ----
// The carriage ride the shared pools may carry.
inline constexpr std::string_view A08 = PlotEvent::kActionCarriage;
// The two tolls (their enemies are P47 and P48); also the trophy items' ids.
inline constexpr std::string_view A18 = "遭遇路霸";
inline constexpr std::string_view A19 = "遭遇税丁";
// A small gift.
inline constexpr std::string_view A33 = "贵人相助";

}  // namespace game::city_labels
