/*
 * Finds its row by name and opens it; without a row nothing happens.
 */
#include "missions/BattlePlotEvent05.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void BattlePlotEvent05::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("BattlePlotEvent05")) OpenFullKind(*row);
}

}  // namespace game
