#pragma once

// The clean state every fuzz input starts from: the engine, the device and the game's
// instances as a new test finds them, an in-memory store, a seeded random source, and a
// signed-in session on server "s1". The web time service points at a closed loopback
// port, so nothing a harness does reaches beyond this machine.

#include <memory>

#include "core/GameCtl2.h"
#include "core/RunState.h"
#include "data/SaveFile.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "missions/WaveManager.h"
#include "online/ServerSession.h"
#include "world/SectMgr.h"

namespace fuzz {

inline constexpr const char* kUserId = "uid-fuzz";
inline constexpr const char* kServerId = "s1";
inline constexpr const char* kClosedUrl = "http://127.0.0.1:1/";

inline game::ServerSession& Session() {
  static game::ServerSession session;
  return session;
}

inline void ResetGame(std::unique_ptr<engine::Prefs> store = std::make_unique<engine::MemoryPrefs>()) {
  engine::Engine::Get().Reset();
  engine::Device::Get().Reset();
  engine::Resources::Clear();
  // Warnings about bad stored values are expected by the thousand; keep them in memory only.
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::Prefs::Install(std::move(store));
  engine::Prefs::Get().SetString(std::string(game::GameCtl2::kTimeUrlKey), kClosedUrl);
  engine::Random::Global().Seed(1);
  Session() = game::ServerSession();
  Session().userId = kUserId;
  game::ServerSession::instance = &Session();
  game::ServerSession::serverId = kServerId;
  game::SaveFile& save = game::SaveFile::GetInstanceSave();
  save.player.reset();
  save.unreadableSave = false;
  game::WaveManager::GetWaveManager().ClearWave();
  game::SectMgr::GetInstanceSect().ResetState();
  game::RunState::ResetInstance();
}

}  // namespace fuzz
