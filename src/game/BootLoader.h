#pragma once

// The only script of the first scene: it loads the game scene and does nothing else.

#include "engine/Behaviour.h"

namespace game {

class BootLoader : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(BootLoader)
  void Start() override;
};

}  // namespace game
