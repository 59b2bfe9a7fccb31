#pragma once

// The default event of a city of no sect of its own: one line, then the travel offer, on
// every visit (the stay flag is not looked at).

#include <string_view>

#include "missions/BtlChallengeTask.h"

namespace game {

class BattlePlotEvent02 : public BtlChallengeTask {
 public:
  // After the city's label.
  static constexpr std::string_view kLineTail = "城中平静，并无什么特别之事。";

  using BtlChallengeTask::BtlChallengeTask;

  void Open() override;
};

}  // namespace game
