#pragma once

// The home of one sect (built by the third challenge kind): its leader, teachings and
// reward tiers, and the title and parameter text of each sect rank.

#include <string>

#include "missions/MissionTplBase.h"

namespace game {

class MissionTplB : public MissionTplBase {
 public:
  static constexpr std::string_view kLeaderKey = "ts04";

  MissionTplB(GameCtl* ctl, const std::string& sectName, Type battleKind = Type::Normal);

  // The title of a sect rank; any rank outside the table (negative ones too) has the last.
  static std::string RankTitle(int rank);
  static std::string ParamText(int rank);
};

}  // namespace game
