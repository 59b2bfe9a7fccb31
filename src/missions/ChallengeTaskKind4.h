#pragma once

// The Xiaoyao sect (no home of its own to reward or teach from): a full kind of the challenge family, opened from its
// row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class ChallengeTaskKind4 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
