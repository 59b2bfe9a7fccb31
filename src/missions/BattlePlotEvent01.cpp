/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent01.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent01::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent01")) OpenFullKind(*row);
}

}  // namespace game
