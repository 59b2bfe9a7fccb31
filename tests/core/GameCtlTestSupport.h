#pragma once

// Shared fixture of the main controller's tests: a fresh engine, settings store, device
// clock, server session and singletons, and the game scene loaded as the front-end
// loads it (the boot scene's stand-in for the login enters the run at its start).

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameScene.h"
#include "core/MsgCenter.h"
#include "core/PanelBase.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "online/ServerSession.h"
#include "support/PostRecorder.h"
#include "world/SectMgr.h"

namespace game::test {

// 2026-03-01 12:00:00 UTC.
inline constexpr int64_t kServerTime = 1772366400;

class GameCtlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    session.userId = "uid-42";
    session.time = kServerTime;
    ServerSession::instance = &session;
    ServerSession::serverId = "s1";
  }

  void TearDown() override {
    ResetWorld();
    ServerSession::instance = nullptr;
    ServerSession::serverId.clear();
  }

  static void ResetWorld() {
    engine::Engine::Get().Reset();
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    engine::Device::Get().UseManualClock(kServerTime * 1000);
    engine::Random::Global().Seed(7);
    engine::Time::SetScale(1.0f);
    ResCache::ResetForTests();
    AndroidBridge::ResetForTests();
    GameGlobals::ResetFlags();
    SaveFile& save = SaveFile::GetInstanceSave();
    save.player.reset();
    save.unreadableSave = false;
    WaveManager::GetWaveManager().ClearWave();
    SectMgr::GetInstanceSect().ResetState();
  }

  // Loads the game scene and runs its start frame: the run is entered and set up.
  GameCtl* LoadGame() {
    RegisterGameScenes();
    engine::SceneManager::LoadScene(std::string(kGameSceneName));
    Frame();
    Frame();
    return GameCtl::instance;
  }

  static void Frame(double dt = 1.0 / 60) { engine::Engine::Get().Step(dt); }
  static void RunFor(double seconds) { engine::Engine::Get().RunFor(seconds); }

  // A stored save of the current server made from a record (the hero is left as given).
  void StoreSave(const std::shared_ptr<PlayerData>& record) {
    SaveFile& save = SaveFile::GetInstanceSave();
    save.player = record;
    save.SaveGame(false);
    save.player.reset();
  }

  ServerSession session;
};

}  // namespace game::test
