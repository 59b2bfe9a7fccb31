/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent07.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent07::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent07")) OpenFullKind(*row);
}

}  // namespace game
