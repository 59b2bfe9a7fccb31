#pragma once

// The Xingxiu sect (its master line has a suffix of its own): a full kind of the challenge family, opened from its row
// of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent01 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
