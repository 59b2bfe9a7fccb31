#include "missions/MissionTplF.h"

namespace game {

std::string MissionTplF::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTx, rank);
}

}  // namespace game
