#include "missions/MissionTplL.h"

namespace game {

std::string MissionTplL::RankTitle(int rank) {
  switch (rank) {
    case 0:
      return std::string(kTitleT0);
    case 1:
      return std::string(kTitleT1);
    case 2:
      return std::string(kTitleT2b);
    case 3:
      return std::string(kTitleT3);
    case 4:
      return std::string(kTitleT4l);
    case 5:
      return std::string(kTitleT5l);
    default:
      return std::string(kTitleTl);
  }
}

}  // namespace game
