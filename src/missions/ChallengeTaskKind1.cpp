/*
 * Open passes its row to OpenFullKind, or does nothing without one.
 */
#include "missions/ChallengeTaskKind1.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void ChallengeTaskKind1::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind1")) OpenFullKind(*row);
}

}  // namespace game
