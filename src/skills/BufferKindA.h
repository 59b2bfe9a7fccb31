#pragma once

// jie: protects against poison while active.

#include "skills/BufferBase.h"

namespace game {

class BufferKindA : public BufferBase {
 public:
  static constexpr const char* kLabel = "解";

  void OnApplied() override { CreateIcon(kLabel); }
};

}  // namespace game
