#pragma once

// The ids of the player's long-term goal rows by position (TaskDefs::kIds), shared by the
// records that feed them and the rows themselves. Saved states name a row by its position:
// only append, never move a row. The 11th repeats the 10th and the 18th the 16th.

#include <array>
#include <string_view>

namespace game {

struct GoalRowIds {
  static constexpr std::array<std::string_view, 21> kIds = {
      "猎兽",     "据点经营", "江湖挑战", "伐木",     "采药",     "剿匪",     "功成受赏",
      "声名鹊起", "寻宝",     "巡城",     "巡城",     "除恶务尽", "奇珍收藏", "采买",
      "名满江湖", "讨伐魔教", "论剑",     "讨伐魔教", "搜罗天材", "挥金",     "豪掷"};
};

}  // namespace game
