#pragma once

// A sect of the family that no city makes: a stub of the challenge family. Its intro line, then travel on; no menu, no
// pools.

#include <string_view>

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent06 : public BtlChallengeTask {
 public:
  static constexpr std::string_view kIntroLine = "此地人迹罕至，只有风声。";

  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
  // Offers travel.
  void StartChallenge() override;
};

}  // namespace game
