#include "missions/MissionTplH.h"

namespace game {

std::string MissionTplH::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4b}, kTitleTx, rank);
}

}  // namespace game
