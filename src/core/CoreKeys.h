#pragma once

// Fixed texts owned by the game core and shared with other subsystems.
// Store keys: once a value has been written to a player's device it never changes.

#include <string_view>

namespace game::CoreKeys {

// ---- Settings-store keys ----
// Follower red-dot switch (1 shows the dot).
inline constexpr std::string_view kFollowerRedDot = "red_suicong";
// Setting that may override the built-in text cipher key. Its value is a secret:
// never log or show it.
inline constexpr std::string_view kCipherKeySetting = "cipher_key";

// ---- Scenes ----
// The game scene (the main controller and its screens), loaded after the boot scene and by a
// finished download.
inline constexpr std::string_view kGameSceneName = "Game";

// ---- Story ----
// The text after the last story step: the story list's last entry and the second mode's end step.
inline constexpr std::string_view kStoryEndText = "剧情已全部完成";

// ---- Unit ids ----
// Two-character prefix of unit name keys, dropped for display.
inline constexpr std::string_view kUnitNamePrefix = "n_";
// Id of the second mode's first member and the name shown for it. The run record makes
// that member and the run's Team finds its leader by this id; it is stored in the run's
// unit list, so it never changes.
inline constexpr std::string_view kRunLeaderId = "run_leader";
inline constexpr std::string_view kRunLeaderName = "无名少侠";

// ---- Sounds ----
// Played by every button before its action.
inline constexpr std::string_view kClickSound = "click";
// Played when a tip first appears.
inline constexpr std::string_view kTipSound = "tip";

// ---- Tip layer ----
// A tip text ending with this 5-character marker gets the terrain help button; the
// marker is cut off before the text is shown.
inline constexpr std::string_view kTerrainMarker = "<地形图>";
// A tip text containing this marker gets the mark help button; the marker stays.
inline constexpr std::string_view kMarkMarker = "【印记】";
inline constexpr std::string_view kMarkHelpLabel = "印记说明";
inline constexpr std::string_view kTerrainHelpLabel = "地形说明";
// Between tips appended to a showing tip.
inline constexpr std::string_view kTipSeparator = "\n";
inline constexpr std::string_view kYesLabel = "确定";
inline constexpr std::string_view kNoLabel = "取消";
// Name of the select part's text label under msgSelectTr.
inline constexpr std::string_view kSelectTextName = "Text";

}  // namespace game::CoreKeys
