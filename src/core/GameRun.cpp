#include "core/GameRun.h"

#include <string>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "online/ServerSession.h"

namespace game {

namespace {
constexpr const char* kLocalServerId = "local";
std::unique_ptr<ServerSession> localSession;

int64_t ServerNow() {
  return ServerSession::instance != nullptr ? ServerSession::instance->time : engine::Device::Get().UnixSeconds();
}
}  // namespace

void GameRun::EnsureSession() {
  if (ServerSession::instance != nullptr) return;
  localSession = std::make_unique<ServerSession>();
  localSession->time = engine::Device::Get().UnixSeconds();
  ServerSession::instance = localSession.get();
  if (ServerSession::serverId.empty()) ServerSession::serverId = kLocalServerId;
}

void GameRun::EnterGame(GameCtl& ctl) {
  SaveFile& save = SaveFile::GetInstanceSave();
  // A bad key would make every good save look damaged: stop before any save is touched.
  if (const auto bad = SaveFile::CheckKeySettings()) {
    engine::Log::Error(*bad);
    if (ctl.tipLayout) ctl.tipLayout->ShowTip(*bad, true);
    return;
  }
  if (!save.LoadSave()) save.NewGame();
  PlayerData& player = *save.player;
  if (player.clock == 0) player.clock = ServerNow();
  player.gameCtl = &ctl;
  save.SaveGame(false);
  save.UploadSaveIfPending(nullptr);
  ctl.InitGame();
}

void GameRun::Start() {
  EnsureSession();
  if (GameCtl::instance != nullptr) EnterGame(*GameCtl::instance);
}

void GameRun::Update() {
  gathered += engine::Time::UnscaledDeltaD();
  if (gathered <= 1.0) return;
  gathered = 0;
  if (ServerSession::instance != nullptr) ServerSession::instance->time = engine::Device::Get().UnixSeconds();
  if (auto& player = SaveFile::GetInstanceSave().player) player->AdvanceTime(1, false);
}

void GameRun::OnApplicationPause(bool paused) {
  SaveFile& save = SaveFile::GetInstanceSave();
  if (paused) {
    pausedAt_ = ServerNow();
    save.SaveGame(false);
    return;
  }
  if (ServerSession::instance != nullptr) ServerSession::instance->time = engine::Device::Get().UnixSeconds();
  const int64_t gap = ServerNow() - pausedAt_;
  if (pausedAt_ > 0 && gap > 0 && save.player) save.player->AdvanceTime(static_cast<int>(gap), true);
}

}  // namespace game
