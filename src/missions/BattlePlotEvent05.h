#pragma once

// The Badao school: a full kind of the challenge family, opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent05 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
