#pragma once

// The champion challenge: the base hooks serve it as they are.

#include "missions/HdHandler.h"

namespace game {

class HdHandlerTZLZ : public HdHandler {
 public:
  using HdHandler::HdHandler;
};

}  // namespace game
