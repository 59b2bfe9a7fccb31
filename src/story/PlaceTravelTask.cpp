#include "story/PlaceTravelTask.h"

#include "core/GameGlobals.h"
#include "core/RunState.h"

namespace game {

void PlaceTravelTask::OnGameMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::JQDead || !GameGlobals::storyRunning) return;
  GameGlobals::storyRunning = false;
  GameGlobals::deployCheck = true;
  RunState::GetInstanceRun().FlushPendingPrefs();
}

}  // namespace game
