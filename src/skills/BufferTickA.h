#pragma once

// jin: a stacking effect with no rule of its own.

#include "skills/BufferTick.h"

namespace game {

class BufferTickA : public BufferTick {
 public:
  static constexpr const char* kLabel = "禁";

  void OnApplied() override { CreateIcon(kLabel); }
};

}  // namespace game
