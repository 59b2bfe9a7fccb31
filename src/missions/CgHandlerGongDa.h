#pragma once

// The assault and rescue handler. So far its making: its sides stay in the battle when
// they empty. Its hooks grow here.

#include "missions/CgHandler.h"

namespace game {

class CgHandlerGongDa : public CgHandler {
 public:
  explicit CgHandlerGongDa(BtlCtl* ctl) : CgHandler(ctl) { removeEmptySides = false; }
};

}  // namespace game
