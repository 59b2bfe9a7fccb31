/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent04.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent04::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent04")) OpenFullKind(*row);
}

}  // namespace game
