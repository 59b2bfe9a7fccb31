/*
 * Finds its row by name and opens from it; no row, no action.
 */
#include "missions/ChallengeTaskKind6.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void ChallengeTaskKind6::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind6")) OpenFullKind(*row);
}

}  // namespace game
