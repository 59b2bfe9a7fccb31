#pragma once

// The assault and rescue handler. So far its making: its sides stay in the battle when
// they empty. Its hooks grow here.

#include <string_view>

#include "missions/CgHandler.h"

namespace game {

class CgHandlerGongDa : public CgHandler {
 public:
  static constexpr std::string_view kSpecialUnitTip = "攻城器械，需集中攻击方能摧毁。";

  explicit CgHandlerGongDa(BtlCtl* ctl) : CgHandler(ctl) { removeEmptySides = false; }
  // The tip of a special unit (a damage-scaled one) that the player tapped.
  void ShowSpecialUnitTip();
};

}  // namespace game
