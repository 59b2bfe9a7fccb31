#include "core/GameGlobals.h"

#include "core/CoreKeys.h"

namespace game {

std::string GameGlobals::StripNamePrefix(const std::string& id) {
  const std::string_view prefix = CoreKeys::kUnitNamePrefix;
  if (id.size() >= prefix.size() && std::string_view(id).substr(0, prefix.size()) == prefix) {
    return id.substr(prefix.size());
  }
  if (id == CoreKeys::kRunLeaderId) return std::string(CoreKeys::kRunLeaderName);
  return id;
}

void GameGlobals::ResetFlags() {
  storyRunning = false;
  sceneBusy = false;
  battleType = BattleType::Normal;
  pendingBattleKind = MsgCenter::Type::None;
  deployCheck = true;
  yunshuType = YunshuType::None;
  tripleGain = false;
}

}  // namespace game
