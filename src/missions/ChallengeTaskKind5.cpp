/*
 * Sets its key itself, as the table has no row for it.
 */
#include "missions/ChallengeTaskKind5.h"

namespace game {

void ChallengeTaskKind5::Open() {
  key = "ChallengeTaskKind5";
  OpenStubKind(kIntroLine);
}

void ChallengeTaskKind5::StartChallenge() { OfferTravelOfParent(); }

}  // namespace game
