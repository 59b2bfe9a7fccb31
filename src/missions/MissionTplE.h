#pragma once

// One sect's home. So far the titles of its sect ranks; the home's occupants, teachings
// and rewards grow here.

#include <string>

#include "missions/MissionTplBase.h"

namespace game {

class MissionTplE : public MissionTplBase {
 public:
  using MissionTplBase::MissionTplBase;

  // The title of a sect rank; any rank outside the table (negative ones too) has the last.
  static std::string RankTitle(int rank);
};

}  // namespace game
