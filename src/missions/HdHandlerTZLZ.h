#pragma once

// The champion challenge: the base hooks serve it as they are.

#include <string_view>

#include "missions/HdHandler.h"

namespace game {

class HdHandlerTZLZ : public HdHandler {
 public:
  // The tip of a tapped special unit, in two parts.
  static constexpr std::string_view kSpecialUnitTipA = "擂主之躯，";
  static constexpr std::string_view kSpecialUnitTipB = "伤害大减。";

  using HdHandler::HdHandler;
  // The tip of the challenger's special unit that the player tapped.
  void ShowSpecialUnitTip();
};

}  // namespace game
