#pragma once

// Shared fixture pieces of the data tests: a message recorder on the hub and a main
// controller holding a fresh player record.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "data/PlayerData.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "support/SceneHeld.h"

namespace game::test {

using MessageRecorder = PostRecorder;

// A live main controller with a fresh record bound to it.
class WithController : public ResetTest {
 protected:
  void SetUp() override {
    ctl = SceneHeld<GameCtl>::Make("GameCtl");
    ctl->us = "user-1";
    ctl->playerData = std::make_shared<PlayerData>();
    data = ctl->playerData.get();
    data->gameCtl = ctl.get();
  }

  SceneHeld<GameCtl> ctl;
  PlayerData* data = nullptr;
  MessageRecorder recorder;
};

}  // namespace game::test
