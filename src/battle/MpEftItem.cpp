/*
 * Turns a seat's key into the preset of its effect by testing kSectKeys in order, so the values
 * here are tied to the positions in that array.
 */
#include "battle/MpEftItem.h"

namespace game {

MpEftItem MpEftItem::Construct(std::string_view sectKey) {
  MpEftItem effect;
  if (sectKey == kSectKeys[0]) {
    effect.power = 100;
  } else if (sectKey == kSectKeys[1]) {
    effect.sxfLevelCut = 7;
  } else if (sectKey == kSectKeys[2]) {
    effect.zsLevelCut = 7;
  } else if (sectKey == kSectKeys[3]) {
    effect.outsiderReal = true;
  } else if (sectKey == kSectKeys[4]) {
    effect.chargeCut = 0.6f;
  } else if (sectKey == kSectKeys[5]) {
    effect.damageCut = 0.5f;
    effect.roundHeal = 0.25f;
  }
  return effect;
}

}  // namespace game
