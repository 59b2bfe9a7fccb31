/*
 * Resolves the controller at each call, so a destroyed one gives way to GameCtl::instance.
 */
#include "core/SingleManager.h"

#include "core/GameCtl.h"

namespace game {

void GameCtlHolder::SetGameCtl(GameCtl* ctl) { gameCtl_ = ctl; }

GameCtl* GameCtlHolder::ControllerOrRunning() const {
  GameCtl* kept = gameCtl_.Get();
  return kept != nullptr ? kept : GameCtl::instance.Get();
}

}  // namespace game
