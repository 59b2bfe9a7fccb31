/*
 * Overrides StartChallenge so that OpenStubKind leads to travel instead of the menu.
 */
#include "missions/BattlePlotEvent06.h"

namespace game {

void BattlePlotEvent06::Open() {
  key = "BattlePlotEvent06";
  OpenStubKind(kIntroLine);
}

void BattlePlotEvent06::StartChallenge() { OfferTravelOfParent(); }

}  // namespace game
