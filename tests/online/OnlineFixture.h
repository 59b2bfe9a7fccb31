#pragma once

// The online tests' fixture: a main controller with its tip layer (where the session's
// dialogs and tips appear), a live session on a scene object, and a way to run frames
// until a web reply has come.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"

namespace game::test {

// 2026-01-01 00:00:00 UTC on the device's manual clock.
inline constexpr int64_t kDeviceSeconds = 1767225600;

class OnlineFixture : public ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(kDeviceSeconds * 1000);
    {
      engine::BuildScope scope;
      engine::Object* root = engine::Object::Create("Canvas");
      ctl = root->AddComponent<GameCtl>();
      ctl->tipLayout = TipLayout::Build(root, "tipLayout");
      session = engine::Object::Create("ServerSession")->AddComponent<ServerSession>();
    }
    Frame();
  }

  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }

  // Frames until done() holds or about ten seconds of real time have passed; between
  // frames it waits only for the network.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine::Http::Get().WaitForActivity(20);
      Frame();
    }
    return true;
  }

  std::string TipText() const { return ctl->tipLayout->ContentText(); }

  GameCtl* ctl = nullptr;
  ServerSession* session = nullptr;
};

}  // namespace game::test
