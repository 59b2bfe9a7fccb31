#pragma once

// Bound to the duel-end tip of a sect duel: its answer brings the player's side back.

#include <memory>

namespace game {

class MpHandler;

class MpReturnChoice {
 public:
  // Pays half the amount of the fourth resource, then the battle goes on.
  bool OnAnswer();

  std::shared_ptr<MpHandler> handler;
  int amount = 0;
};

}  // namespace game
