#pragma once

// ming: protects against dizziness and illusion while active.

#include "skills/BufferBase.h"

namespace game {

class BufferKindC : public BufferBase {
 public:
  static constexpr const char* kLabel = "明";

  void OnApplied() override { CreateIcon(kLabel); }
};

}  // namespace game
