#pragma once

// The fixed texts more than one city scene uses, by label: the intro's lead, the option
// that declines, the action keys that two scenes share and the task rows they count on. A key is the text of a pool
// entry (an offer entry reads the offer prefix and the kind, so "遭遇路霸" is the offer of
// 路霸), and the two toll keys are also the ids of the trophy items the market buys.

#include <string_view>

#include "data/GoalKeys.h"
#include "story/PlotEvent.h"

namespace game::city_labels {

// Before the city's name or title in a city scene's intro.
inline constexpr std::string_view kIntroLead = "你来到了";
// The option that turns an offer down.
inline constexpr std::string_view O1 = "不必了";

// ---- Action keys ----
// The shared gathering actions and the shared ambush.
inline constexpr std::string_view A01 = PlotEvent::kActionFind;
inline constexpr std::string_view A02 = PlotEvent::kActionSearchB;
inline constexpr std::string_view A03 = PlotEvent::kActionFindD;
inline constexpr std::string_view A04 = PlotEvent::kActionSearchA;
inline constexpr std::string_view A05 = PlotEvent::kActionFindC;
inline constexpr std::string_view A06 = PlotEvent::kActionWaterAmbush;
// Entries no action answers: picking one only ends the turn. A08 is the one the shared
// pools may carry.
inline constexpr std::string_view A07 = "街边歇脚";
inline constexpr std::string_view A08 = "街头看戏";
// The two tolls (their enemies are P47 and P48); also the trophy items' ids.
inline constexpr std::string_view A18 = "遭遇路霸";
inline constexpr std::string_view A19 = "遭遇税丁";
// A small gift.
inline constexpr std::string_view A33 = "贵人相助";

// ---- Task rows ----
// Good deeds done in a city, and feuds won for a sect.
inline constexpr std::string_view K1 = GoalKeys::kAnimalFind;
inline constexpr std::string_view K2 = GoalKeys::kFeudWon;

}  // namespace game::city_labels
