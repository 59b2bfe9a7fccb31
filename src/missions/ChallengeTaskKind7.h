#pragma once

// A sect city of the family with no sect to meet yet: a stub of the challenge family. Its intro line, then travel on;
// no menu, no pools.

#include <string_view>

#include "missions/BtlChallengeTask.h"

namespace game {

class ChallengeTaskKind7 : public BtlChallengeTask {
 public:
  static constexpr std::string_view kIntroLine = "福州港口船来船往，江湖人各自匆忙。";

  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
  // Offers travel.
  void StartChallenge() override;
};

}  // namespace game
