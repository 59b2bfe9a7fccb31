/*
 * With no table row to open from, it assigns its key in code.
 */
#include "missions/ChallengeTaskKind7.h"

namespace game {

void ChallengeTaskKind7::Open() {
  key = "ChallengeTaskKind7";
  OpenStubKind(kIntroLine);
}

void ChallengeTaskKind7::StartChallenge() { OfferTravelOfParent(); }

}  // namespace game
