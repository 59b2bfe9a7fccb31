#pragma once

// The Tianying cult: a full kind of the challenge family, opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent07 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
