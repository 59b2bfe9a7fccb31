#include "missions/MissionTplM.h"

namespace game {

std::string MissionTplM::RankTitle(int rank) {
  switch (rank) {
    case 0:
      return std::string(kTitleT0c);
    case 1:
      return std::string(kTitleT1);
    case 2:
      return std::string(kTitleT2);
    case 3:
      return std::string(kTitleT3);
    case 4:
      return std::string(kTitleT4);
    case 5:
      return std::string(kTitleT5b);
    default:
      return std::string(kTitleTx);
  }
}

}  // namespace game
