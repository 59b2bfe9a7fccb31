/*
 * Sets the key, queues one narrator line, then offers travel without testing value4.
 */
#include "missions/BattlePlotEvent02.h"

#include "core/DialogKeys.h"

namespace game {

void BattlePlotEvent02::Open() {
  key = "BattlePlotEvent02";
  AddDialogueLine(std::string(DialogKeys::kNarrator), CityLabel() + std::string(kLineTail));
  OfferTravelOfParent();
}

}  // namespace game
