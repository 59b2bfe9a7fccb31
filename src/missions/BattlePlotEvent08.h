#pragma once

// The Kunlun sect: a full kind of the challenge family, opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent08 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
