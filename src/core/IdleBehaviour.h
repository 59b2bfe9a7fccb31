#pragma once

// A scene object that does nothing: its creation and per-frame hooks are empty.

#include "engine/Behaviour.h"

namespace game {

class IdleBehaviour : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(IdleBehaviour)
  void Start() override {}
  void Update() override {}
};

}  // namespace game
