#pragma once

// Charges the running player a named resource, refusing with the resource's own tip when too
// little is held: the rows of the cost table (PlotCostTable::SpendResource), kept with the
// record they charge so that every folder that asks a price can reach them.
//
//   if (!ResourceCosts::Spend(ResourceKeys::kYl, 600)) return;  // tip shown

#include <string_view>

namespace game {

class ResourceCosts {
 public:
  // The two keys of resources that have no payout key.
  static constexpr std::string_view kCoinsKey = "元宝";
  static constexpr std::string_view kZhenqiKey = "真气";
  static constexpr std::string_view kZhenqiShortTip = "真气不足";
  // The tip for too little silver (the scenes that check silver themselves show it too).
  static constexpr std::string_view kYlShortTip = "银两不足";

  // True when the key names a resource and at least amount of it was held: then it is
  // charged. False otherwise: a tip for a short resource, nothing for an unknown key.
  static bool Spend(std::string_view key, int amount);

  ResourceCosts() = delete;
};

}  // namespace game
