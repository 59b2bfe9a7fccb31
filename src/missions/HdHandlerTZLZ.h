#pragma once

// The champion challenge: the base hooks serve it, and its first deployment fields the
// champion's party beside the place's guard.

#include <cstdint>
#include <string_view>

#include "missions/HdHandler.h"

namespace game {

class HdHandlerTZLZ : public HdHandler {
 public:
  // The tip of a tapped special unit, in two parts.
  static constexpr std::string_view kSpecialUnitTipA = "擂主之躯，";
  static constexpr std::string_view kSpecialUnitTipB = "伤害大减。";

  // The reserve slot the champion's own record fills.
  static constexpr std::string_view kChampionSlot = "擂主";

  using HdHandler::HdHandler;
  // The first deployment only: a copy of the champion's hero and its followers (at the
  // champion's level and tier) enter the place's side, then its guard; later rounds field
  // nobody.
  bool DeployHdRound(bool flag) override;
  // The tip of the challenger's special unit that the player tapped.
  void ShowSpecialUnitTip();
  // Sets the champion marker; takes nothing over.
  bool OnHdBattleStart(BtlInfo& info) override;
  // The guard's death clears the marker. The champion's side beaten (empty, or down to one
  // unit while the marker stands) ends the challenge with its score, handed to the arena.
  void OnHdUnitKilled(BtlUnit* unit) override;
  // The score of a won challenge: the whole part of (m x level x 0.23) x (alive x 2000 x
  // hpRatio), m by the challenge tier (0.5, 1.0, 2.5); 0 outside the three tiers.
  static int64_t ChallengeScore(int tier, int level, int alive, double hpRatio);
  static constexpr double kTierFactors[3] = {0.5, 1.0, 2.5};

  bool firstDeploy = true;
  bool championMarker = false;
  // The score is handed over once.
  bool finished = false;
};

}  // namespace game
