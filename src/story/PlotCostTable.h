#pragma once

// Charges the player a named resource for an event, a city menu entry or a panel, refusing
// with the resource's own tip when too little is held. Also the story's city list as the
// battle persons read it.
//
//   if (!PlotCostTable::SpendResource(std::string(ResourceKeys::kYl), 600)) return;  // tip shown

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/ResourceCosts.h"

namespace game {

class PlotCostTable {
 public:
  // The two keys of resources that have no payout key.
  static constexpr std::string_view kCoinsKey = ResourceCosts::kCoinsKey;
  static constexpr std::string_view kZhenqiKey = ResourceCosts::kZhenqiKey;
  static constexpr std::string_view kZhenqiShortTip = ResourceCosts::kZhenqiShortTip;
  // The tip for too little silver (the scenes that check silver themselves show it too).
  static constexpr std::string_view kYlShortTip = ResourceCosts::kYlShortTip;
  // The rewards a city feud draws from.
  static constexpr std::array<std::string_view, 9> kRewardItems = {"灵芝", "何首乌", "川贝",     "天麻",    "三七",
                                                                   "鹿茸", "雪莲",   "冬虫夏草", "千年人参"};

  // ResourceCosts::Spend: true when the key names a resource and at least amount of it was
  // held: then it is charged. False otherwise: a tip for a short resource, nothing for an
  // unknown key.
  static bool SpendResource(std::string_view key, int amount);

  // Entry n of the city list (the story's step texts, with a city outside the story at 20);
  // none outside 0..75.
  static std::optional<std::string> GetListText(int n);

  // The meridian level at which an acupoint opens, as the acupoint's locked text tells it.
  static int GetUnlockLevel();

  PlotCostTable() = delete;
};

}  // namespace game
