#include "missions/MissionTplI.h"

namespace game {

std::string MissionTplI::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4}, kTitleTx, rank);
}

}  // namespace game
