/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent08.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent08::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent08")) OpenFullKind(*row);
}

}  // namespace game
