#include "core/GameRun.h"

#include <nlohmann/json.hpp>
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

int64_t ServerNow() {
  return ServerSession::instance != nullptr ? ServerSession::instance->time : engine::Device::Get().UnixSeconds();
}

// What the login's replies will bring: the server clock, here the device's.
void TakeDeviceTime() {
  if (ServerSession::instance != nullptr) ServerSession::instance->TakeServerTime(engine::Device::Get().UnixSeconds());
}
}  // namespace

void GameRun::EnsureSession() {
  if (ServerSession::instance != nullptr && ServerSession::instance->time == 0) TakeDeviceTime();
  if (ServerSession::serverId.empty()) ServerSession::serverId = kLocalServerId;
}

void GameRun::AnswerLocally(ServerSession& session) {
  session.replyHook = [](const ServerSession::Request&, OnFinish done) {
    const nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    if (done) done(&answer);
  };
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
  if (auto& player = SaveFile::GetInstanceSave().player) player->AdvanceTime(1, false);
}

void GameRun::OnApplicationPause(bool paused) {
  SaveFile& save = SaveFile::GetInstanceSave();
  if (paused) {
    pausedAt_ = engine::Device::Get().UnixSeconds();
    save.SaveGame(false);
    return;
  }
  const int64_t gap = engine::Device::Get().UnixSeconds() - pausedAt_;
  if (pausedAt_ > 0 && gap > 0 && save.player) save.player->AdvanceTime(static_cast<int>(gap), true);
  // As the heartbeat's reply on a return would: the clock catches up after the gap is counted.
  TakeDeviceTime();
}

}  // namespace game
