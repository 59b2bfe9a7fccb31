#pragma once

// The Yang family's army: a full kind of the challenge family, opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class ChallengeTaskKind2 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
