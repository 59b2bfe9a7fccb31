#pragma once

// A sect's home as a battle description. So far the slot it adds to the description's
// four; the homes' occupants, teachings and opponents grow here.

#include "missions/BtlInfo.h"

namespace game {

class MissionTplBase : public BtlInfo {
 public:
  using BtlInfo::BtlInfo;

  // The home's opponents; none in the base.
  virtual BtlInfo::KeyList BuildOpponentList() { return {}; }
};

}  // namespace game
