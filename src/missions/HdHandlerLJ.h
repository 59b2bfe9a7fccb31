#pragma once

// The ranked rival battle, built from the rival's record. So far its making; its hooks
// grow here.

#include "missions/HdHandler.h"

namespace game {

class HdHandlerLJ : public HdHandler {
 public:
  using HdHandler::HdHandler;
};

}  // namespace game
