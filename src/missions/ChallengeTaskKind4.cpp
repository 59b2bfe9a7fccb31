/*
 * Opens even though its row has a null makeTpl, which Open never reads.
 */
#include "missions/ChallengeTaskKind4.h"

#include "missions/ChallengeKindRows.h"

namespace game {

void ChallengeTaskKind4::Open() {
  if (const ChallengeKindRow* row = ChallengeKindRows::Find("ChallengeTaskKind4")) OpenFullKind(*row);
}

}  // namespace game
