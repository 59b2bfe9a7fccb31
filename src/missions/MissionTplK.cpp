#include "missions/MissionTplK.h"

namespace game {

std::string MissionTplK::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTk, rank);
}

}  // namespace game
