#pragma once

// The Ming cult: a full kind of the challenge family, opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent04 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
