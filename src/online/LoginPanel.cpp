/*
 * Takes the player from the server list into the game and then keeps the record's clock going.
 * Start asks ServerSession for the list, and OnServerList settles the chosen server in the static
 * serverId and serverName that Refresh displays. A login click leads through StartLogin to
 * OnLoggedIn, which loads or creates playerData, enters the game, catches up and saves. Until
 * playerData is set, the clock stands still; CatchUp measures from pauseTime, so that must be set
 * first.
 */
#include "online/LoginPanel.h"

#include <string>
#include <utility>

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/StoreError.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "online/AndroidBridge.h"
#include "online/OnlineKeys.h"
#include "online/ServerListLayout.h"
#include "online/ServerSession.h"

namespace game {

namespace k = OnlineKeys;
using Json = nlohmann::ordered_json;

namespace {
// Reads the first entry only. An integer such as 12 becomes "12", so it compares equal to an id
// kept as text; an empty list, a missing key or another value type gives an empty text.
std::string EntryText(const Json& list, std::string_view key) {
  if (!list.is_array() || list.empty() || !list[0].is_object()) return {};
  const auto it = list[0].find(std::string(key));
  if (it == list[0].end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}
}  // namespace

void LoginPanel::RemapRefs(const engine::CloneMap& map) {
  main = map.Map(main);
  gameCtl = map.Map(gameCtl);
  btnLogin = map.Map(btnLogin);
  btnSv = map.Map(btnSv);
  textSv = map.Map(textSv);
  tjObj = map.Map(tjObj);
  hbObj = map.Map(hbObj);
  svLyt = map.Map(svLyt);
  for (auto& view : gameViews) view = map.Map(view);
  // With the flag cleared, the clone's Start adds handlers that capture the clone itself.
  bound_ = false;
}

void LoginPanel::Start() {
  // A reply or click can come after the panel is gone, so each handler tests this reference before
  // use.
  engine::Ref<LoginPanel> self(this);
  if (!bound_ && btnSv)
    btnSv->onClick.Add([self] {
      if (self) self->ShowServers();
    });
  if (btnSv) btnSv->GetObject()->SetActive(false);
  if (btnLogin) btnLogin->GetObject()->SetActive(false);
  if (ServerSession::instance != nullptr)
    ServerSession::instance->RequestServerList([self](const Json* data) {
      if (self) self->OnServerList(data);
    });
  const std::string channel = AndroidBridge::GetInstance().GetChannelText();
  // Cleared first because the loop can only set it; a match from an earlier Start would otherwise
  // stay.
  GameGlobals::listedChannel = false;
  for (std::string_view listed : kListedChannels) GameGlobals::listedChannel |= channel == listed;
  if (!bound_ && btnLogin)
    btnLogin->onClick.Add([self] {
      if (self) self->OnLoginClick();
    });
  bound_ = true;
}

void LoginPanel::OnServerList(const Json* data) {
  if (btnSv) btnSv->GetObject()->SetActive(true);
  if (btnLogin) btnLogin->GetObject()->SetActive(true);
  // A null or non-array reply becomes an empty array, so the later readers can rely on an array.
  serverList = data != nullptr && data->is_array() ? *data : Json::array();
  engine::Prefs& prefs = engine::Prefs::Get();
  // Testing the id is enough, as EnterGame writes id and name together.
  if (prefs.HasKey(std::string(kLastServerIdKey))) {
    ServerSession::serverId = prefs.GetString(std::string(kLastServerIdKey), "");
    ServerSession::serverName = prefs.GetString(std::string(kLastServerNameKey), "");
  } else {
    ServerSession::serverId = EntryText(serverList, k::kKeyEntryId);
    ServerSession::serverName = EntryText(serverList, k::kKeyEntryName);
  }
  Refresh();
}

void LoginPanel::Refresh() {
  const bool first = ServerSession::serverId == EntryText(serverList, k::kKeyEntryId);
  if (tjObj) tjObj->SetActive(first);
  if (hbObj) hbObj->SetActive(!first);
  if (textSv) textSv->text = ServerSession::serverName;
}

void LoginPanel::ShowServers() {
  GameSound::Click();
  if (svLyt) svLyt->ShowServerList(serverList);
}

void LoginPanel::OnLoginClick() {
  GameSound::Click();
  if (gameCtl) gameCtl->ShowLoading(true, std::string(ServerSession::kLoadingText));
  if (ServerSession::instance == nullptr) return;
  engine::Ref<LoginPanel> self(this);
  ServerSession::instance->StartLogin([self](const Json* data) {
    if (self) self->OnLoggedIn(data);
  });
}

void LoginPanel::OnLoggedIn(const Json* /*data*/) {
  SaveFile& save = SaveFile::GetInstanceSave();
  // A bad key would make every good save look damaged: stop before any save is touched.
  if (const auto bad = SaveFile::CheckKeySettings()) {
    if (gameCtl) {
      gameCtl->ShowLoading(false, std::string(ServerSession::kLoadingText));
      if (gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(*bad, true);
    }
    return;
  }
  // A store that cannot be read stops the start: no new game over a save that is still there.
  try {
    playerData = save.LoadSave();
    if (!playerData) playerData = save.NewGame();
  } catch (const engine::StoreError&) {
    // When LoadSave throws, the assignment above never happens and a record from an earlier login
    // would remain; dropping it keeps Update and OnApplicationPause idle.
    playerData.reset();
    storeFailure_ = std::current_exception();
    return;
  }
  const int64_t now = ServerSession::instance != nullptr ? ServerSession::instance->time : 0;
  // A clock of 0 takes the server time, which makes the gap in CatchUp 0. A record whose clock is
  // 1000, loaded at 1600, keeps 1000 and is advanced by 600 seconds.
  if (playerData->clock == 0) playerData->clock = now;
  pauseTime = playerData->clock;
  if (gameCtl) gameCtl->ShowLoading(false, std::string(ServerSession::kLoadingText));
  EnterGame();
  CatchUp();
  // Saved after CatchUp, so the stored record holds the time gained.
  save.SaveGame(false);
  save.UploadSaveIfPending([](const Json*) {
    if (ServerSession::instance != nullptr) ServerSession::instance->RequestAndContinue();
  });
}

void LoginPanel::EnterGame() {
  if (main) main->SetActive(false);
  for (auto& view : gameViews)
    if (view) view->SetActive(true);
  if (gameCtl) {
    playerData->gameCtl = gameCtl.Get();
    gameCtl->InitGame();
  }
  // Stored only on entering, so a server that was picked but never entered is not remembered.
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetString(std::string(kLastServerIdKey), ServerSession::serverId);
  prefs.SetString(std::string(kLastServerNameKey), ServerSession::serverName);
}

void LoginPanel::CatchUp() {
  if (!playerData || ServerSession::instance == nullptr) return;
  const auto gap = static_cast<int32_t>(ServerSession::instance->time - pauseTime);
  if (gap < 1) return;
  // Example: paused at 1000, server time now 1600. If the heartbeat has set the clock to 1600,
  // AdvanceTime still grants the 600 seconds and the clock is then put back to 1600.
  const int64_t before = playerData->clock;
  playerData->AdvanceTime(gap, true);
  // The heartbeat's clock step has moved the record's clock over the gap already.
  if (before >= ServerSession::instance->time) playerData->clock = before;
}

void LoginPanel::OnResumeReply(const Json* /*data*/) { CatchUp(); }

void LoginPanel::Update() {
  // The exchange empties the pointer before the throw, so one failure is thrown once.
  if (storeFailure_) std::rethrow_exception(std::exchange(storeFailure_, nullptr));
  if (!playerData) return;
  tickTimer += engine::Time::UnscaledDeltaTime();
  if (tickTimer <= 1.0f) return;
  tickTimer = 0;
  playerData->AdvanceTime(1, false);
}

// Leaving notes the server time and saves; returning only sends a heartbeat, whose reply runs
// CatchUp.
void LoginPanel::OnApplicationPause(bool paused) {
  if (!playerData || ServerSession::instance == nullptr) return;
  if (paused) {
    pauseTime = ServerSession::instance->time;
    SaveFile::GetInstanceSave().SaveGame(false);
    return;
  }
  const int level = playerData->hero ? playerData->hero->GetLevel() : 0;
  engine::Ref<LoginPanel> self(this);
  ServerSession::instance->SendHeartbeat(level, [self](const Json* data) {
    if (self) self->OnResumeReply(data);
  });
}

}  // namespace game
