#pragma once

// Fixed texts of the dialogue box and the dialogs built on it, shared with the plot events
// and the scenes that queue lines and choices.

#include <string_view>

namespace game::DialogKeys {

// ---- Speaker kinds of a line ----
// Narration: no portrait, the narration bubble.
inline constexpr std::string_view kNarrator = "旁白";
// The two side kinds take the side bubble; each is also the sprite name of its portrait.
inline constexpr std::string_view kSideHero = "主角";
inline constexpr std::string_view kSideOther = "对方";
// A narration line holding this marker is centred whatever its length.
inline constexpr std::string_view kCentreMarker = "<center>";

// ---- Option tags ("#红_快走": tag "#红", label "快走") ----
inline constexpr std::string_view kTagMarker = "#";
inline constexpr std::string_view kTagRed = "#红";
inline constexpr std::string_view kTagBlue = "#蓝";
// The choice stays on screen after its callback.
inline constexpr std::string_view kTagStay = "#留";
inline constexpr std::string_view kNoTag = "";
// The option that closes a menu; a choice starting with it posts no interception.
inline constexpr std::string_view kLeaveOption = "离开";

// ---- Task and guide cards ----
inline constexpr std::string_view kAcceptOption = "接受";
inline constexpr std::string_view kDetailsOption = "详情";
inline constexpr std::string_view kDeclineOption = "拒绝";
inline constexpr std::string_view kLevelPrefix = "推荐等级：";
inline constexpr std::string_view kLevelSuffix = "级";
inline constexpr std::string_view kTooManyTasksTip = "同时最多接受5个任务";
inline constexpr std::string_view kSameTaskTip = "已经接受了这个任务";
inline constexpr std::string_view kSameKindTip = "已有同类任务在身";
inline constexpr std::string_view kAcceptedPrefix = "接受任务：";
inline constexpr std::string_view kDetailsSeparator = "\n奖励：";
inline constexpr int kTaskLimit = 5;

// ---- Sounds ----
inline constexpr std::string_view kPageSound = "page";

}  // namespace game::DialogKeys
