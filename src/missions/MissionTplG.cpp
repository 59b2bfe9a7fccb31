#include "missions/MissionTplG.h"

namespace game {

std::string MissionTplG::RankTitle(int rank) {
  return TitleAt({kTitleT0c, kTitleT1, kTitleT2, kTitleT3, kTitleT4}, kTitleTb, rank);
}

}  // namespace game
