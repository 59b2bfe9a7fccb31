#include "missions/MissionTplE.h"

namespace game {

std::string MissionTplE::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4b}, kTitleTx, rank);
}

}  // namespace game
