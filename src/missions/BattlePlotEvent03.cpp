/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent03.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent03::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent03")) OpenFullKind(*row);
}

}  // namespace game
