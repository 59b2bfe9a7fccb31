#pragma once

// han: protects against fire and wounds while active.

#include "skills/BufferBase.h"

namespace game {

class BufferKindB : public BufferBase {
 public:
  static constexpr const char* kLabel = "寒";

  void OnApplied() override { CreateIcon(kLabel); }
};

}  // namespace game
