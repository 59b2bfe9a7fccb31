#pragma once

// A sect city of the family with no sect to meet yet: a stub of the challenge family. Its intro line, then travel on;
// no menu, no pools.

#include <string_view>

#include "missions/BtlChallengeTask.h"

namespace game {

class ChallengeTaskKind5 : public BtlChallengeTask {
 public:
  static constexpr std::string_view kIntroLine = "太原城中门派林立，却无人理会你。";

  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
  // Offers travel.
  void StartChallenge() override;
};

}  // namespace game
