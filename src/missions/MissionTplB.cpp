#include "missions/MissionTplB.h"

namespace game {

std::string MissionTplB::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTb, rank);
}

}  // namespace game
