#include "missions/MissionTplL.h"

namespace game {

std::string MissionTplL::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4l, kTitleT5l}, kTitleTl, rank);
}

}  // namespace game
