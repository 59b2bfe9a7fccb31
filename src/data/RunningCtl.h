#pragma once

// The running controller as the records see it: the one the sect manager was handed once the
// player record checked valid. Null while a record is built or loaded and when no game runs.
// The sect manager provides the look-up when it is first handed a controller.
//
//   if (GameCtl* ctl = RunningCtl::Get()) tier = ctl->playerData->powerTier;

namespace game {

class GameCtl;

struct RunningCtl {
  static GameCtl* Get() { return find != nullptr ? find() : nullptr; }
  static inline GameCtl* (*find)() = nullptr;
};

}  // namespace game
