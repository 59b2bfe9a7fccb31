#pragma once

// The home of one sect (built by the fourth battle plot event): its leader, teachings and
// reward tiers, and the title and parameter text of each sect rank.

#include <string>

#include "missions/MissionTplBase.h"

namespace game {

class MissionTplI : public MissionTplBase {
 public:
  static constexpr std::string_view kLeaderKey = "xx05";

  MissionTplI(GameCtl* ctl, const std::string& sectName, Type battleKind = Type::Normal);

  // The title of a sect rank; any rank outside the table (negative ones too) has the last.
  static std::string RankTitle(int rank);
  static std::string ParamText(int rank);
};

}  // namespace game
