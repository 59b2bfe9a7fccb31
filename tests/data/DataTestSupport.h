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

namespace game::test {

struct Posted {
  MsgCenter::Type type;
  std::any payload;
};

// Records every post while alive.
class MessageRecorder {
 public:
  MessageRecorder()
      : listener_([this](MsgCenter::Type t, const std::any& p) { posts.push_back({t, p}); }) {
    MsgCenter::GetInstance().AddListener(listener_);
  }
  ~MessageRecorder() { MsgCenter::GetInstance().RemoveListener(listener_); }

  int Count(MsgCenter::Type t) const {
    int n = 0;
    for (const auto& p : posts) n += p.type == t ? 1 : 0;
    return n;
  }

  std::vector<Posted> posts;

 private:
  MessageDelegate listener_;
};

// A live main controller with a fresh record bound to it.
class WithController : public ::testing::Test {
 protected:
  void SetUp() override {
    ctl = std::make_unique<GameCtl>();
    ctl->us = "user-1";
    ctl->playerData = std::make_shared<PlayerData>();
    data = ctl->playerData.get();
    data->gameCtl = ctl.get();
  }

  std::unique_ptr<GameCtl> ctl;
  PlayerData* data = nullptr;
  MessageRecorder recorder;
};

}  // namespace game::test
