/*
 * Open depends on the exact row name and does nothing if it is absent.
 */
#include "missions/ChallengeTaskKind3.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void ChallengeTaskKind3::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind3")) OpenFullKind(*row);
}

}  // namespace game
