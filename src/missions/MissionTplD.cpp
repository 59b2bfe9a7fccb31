#include "missions/MissionTplD.h"

namespace game {

std::string MissionTplD::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5b}, kTitleTx, rank);
}

}  // namespace game
