#pragma once

// Shared fixture of the main controller's tests: the shared reset, a device clock at the
// server time, a server session, and the game scene loaded as the front-end
// loads it (the boot scene's stand-in for the login enters the run at its start).

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/PanelBase.h"
#include "core/ResCache.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/GameScene.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "online/LoginPanel.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"
#include "support/PostRecorder.h"
#include "world/SectMgr.h"

namespace game::test {

// 2026-03-01 12:00:00 UTC.
inline constexpr int64_t kServerTime = 1772366400;

class GameCtlFixture : public ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(kServerTime * 1000);
    session->userId = "uid-42";
    session->time = kServerTime;
    LogIn();
  }

  // What every start of the app does before the game scene: a seeded global source and
  // the session logged in to server s1.
  void LogIn() {
    engine::Random::Global().Seed(7);
    ServerSession::serverId = "s1";
  }
  // The app quits and starts again on the same device: the settings store and the
  // device clock stay.
  void Restart() {
    // The restart ends the session; the new start logs in as the same user at the same
    // server time.
    const std::string userId = session->userId;
    const int64_t time = session->time;
    SimulateRestart();
    session = MakeHeldSession();
    session->userId = userId;
    session->time = time;
    LogIn();
  }

  // Loads the game scene and runs its start frames, then ends the login as the chain's last
  // reply would: the run is entered and set up (its dialogue opens in the next frame).
  GameCtl* LoadGame() {
    RegisterGameScenes();
    engine::SceneManager::LoadScene(std::string(kGameSceneName));
    Frame();
    Frame();
    EndLogin();
    return GameCtl::instance.Get();
  }
  // The login screen's end of a login on the loaded scene; what it asked before (the
  // server list) is forgotten, so the requests seen are the game's own.
  void EndLogin() {
    if (ServerSession::instance) ServerSession::instance->sent.clear();
    if (auto* login = engine::Object::FindObjectOfType<LoginPanel>()) login->OnLoggedIn(nullptr);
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

  SceneHeld<ServerSession> session = MakeHeldSession();
};

}  // namespace game::test
