/*
 * Looks its row up by name; a failed lookup leaves Open without effect.
 */
#include "missions/ChallengeTaskKind2.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void ChallengeTaskKind2::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind2")) OpenFullKind(*row);
}

}  // namespace game
