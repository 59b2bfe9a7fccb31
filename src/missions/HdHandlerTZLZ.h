#pragma once

// The champion challenge: the base hooks serve it as they are.

#include <string_view>

#include "missions/HdHandler.h"

namespace game {

class HdHandlerTZLZ : public HdHandler {
 public:
  static constexpr std::string_view kSpecialUnitTip = "擂主之躯，伤害大减。";

  using HdHandler::HdHandler;
  // The tip of the challenger's special unit that the player tapped.
  void ShowSpecialUnitTip();
};

}  // namespace game
