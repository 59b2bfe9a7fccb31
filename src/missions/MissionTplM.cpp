#include "missions/MissionTplM.h"

namespace game {

std::string MissionTplM::RankTitle(int rank) {
  return TitleAt({kTitleT0c, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5b}, kTitleTx, rank);
}

}  // namespace game
