#pragma once

// The Huashan sect, the one a hero without a sect joins whatever the alignment: a full kind of the challenge family,
// opened from its row of ChallengeKindRows.

#include "missions/BtlChallengeTask.h"

namespace game {

class ChallengeTaskKind6 : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
