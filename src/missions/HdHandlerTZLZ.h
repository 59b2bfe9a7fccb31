#pragma once

// The champion challenge: the base hooks serve it, and its first deployment fields the
// champion's party beside the place's guard.

#include <string_view>

#include "missions/HdHandler.h"

namespace game {

class HdHandlerTZLZ : public HdHandler {
 public:
  // The tip of a tapped special unit, in two parts.
  static constexpr std::string_view kSpecialUnitTipA = "擂主之躯，";
  static constexpr std::string_view kSpecialUnitTipB = "伤害大减。";

  // The reserve slot the champion's own record fills.
  static constexpr std::string_view kChampionSlot = "擂主";

  using HdHandler::HdHandler;
  // The first deployment only: a copy of the champion's hero and its followers (at the
  // champion's level and tier) enter the place's side, then its guard; later rounds field
  // nobody.
  bool DeployHdRound(bool flag) override;
  // The tip of the challenger's special unit that the player tapped.
  void ShowSpecialUnitTip();

  bool firstDeploy = true;
};

}  // namespace game
