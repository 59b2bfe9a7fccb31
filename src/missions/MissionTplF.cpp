#include "missions/MissionTplF.h"

namespace game {

std::string MissionTplF::RankTitle(int rank) {
  switch (rank) {
    case 0:
      return std::string(kTitleT0);
    case 1:
      return std::string(kTitleT1);
    case 2:
      return std::string(kTitleT2b);
    case 3:
      return std::string(kTitleT3);
    default:
      return std::string(kTitleTx);
  }
}

}  // namespace game
