#pragma once

// The reference game server in the test's own process, as the game's peer: a free port of
// 127.0.0.1, a fresh folder, and a fixed clock (the scripted sessions' start), so that a
// session logs in the same way every time it replays (its requests then repeat, and are taken).
//
//   testsupport::ReferenceServer server;
//   server.PointDataDir(dir + "/data");           // a `sect` data folder speaks to it
//   RunSect({"--data-dir", dir + "/data", "--script", file});   // script: kLoginScript first
//   server.PointGame();                           // or the running game's settings store

#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/GameCtl2.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefs.h"
#include "online/ArenaChampionPanel.h"
#include "online/OnlineKeys.h"
#include "online/WebReportBase.h"
#include "online/WebTextProbe.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"

namespace testsupport {

// The login screen's button, and long enough for the chain (its 2 s wait included).
inline constexpr const char* kLoginScript = "tap Canvas/loginLayout/main/btnLogin\nwait 3\n";

class ReferenceServer {
 public:
  // 2026-01-01 00:00:00 UTC, where a scripted session's clock starts.
  static constexpr int64_t kClock = 1767225600;

  ReferenceServer() : ReferenceServer([](server::ServerConfig&) {}) {}
  // The same with the configuration changed first (say, which user's save a download gives).
  explicit ReferenceServer(const std::function<void(server::ServerConfig&)>& adjust) {
    static std::atomic<int> made{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("sect-reference-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server::ServerConfig config;
    config.fixedClock = kClock;
    config.acceptRepeats = true;
    adjust(config);
    server_ = std::make_unique<server::GameServer>(std::move(config), dir_);
    server_->SetLog([](const std::string&) {});
    port_ = server_->Start(0);
  }
  ~ReferenceServer() {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  bool Started() const { return port_ > 0; }
  // The server's folder (its server.db, which a test may open beside it).
  const std::filesystem::path& Dir() const { return dir_; }
  std::string GameUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(protocol::kGameBase); }
  // The settings file of a `sect` data folder (made when missing) names this server.
  void PointDataDir(const std::string& dataDir) const {
    std::filesystem::create_directories(dataDir);
    engine::SqlitePrefs prefs((std::filesystem::path(dataDir) / "settings.db").string());
    prefs.SetString(std::string(game::OnlineKeys::kBaseUrlSetting), GameUrl());
    // The arena's addresses (champion, upload, save download) are this server's too.
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    namespace p = protocol;
    using Arena = game::ArenaChampionPanel;
    namespace k = game::OnlineKeys;
    for (const auto& [key, path] : {std::pair{Arena::kQuerySetting, p::kArenaQueryBase},
                                    {Arena::kQuery2Setting, p::kArenaQueryFallback},
                                    {Arena::kUploadSetting, p::kArenaUploadBase},
                                    {Arena::kUpload2Setting, p::kArenaUploadFallback},
                                    {k::kDownloadUrlSetting, p::kArenaDownload},
                                    {k::kDownloadUrl2Setting, p::kArenaDownloadFallback}})
      prefs.SetString(std::string(key), base + std::string(path));
    // The second mode's web clock asks here too (no such page: the clock waits), never outside.
    prefs.SetString(std::string(game::GameCtl2::kTimeUrlKey), base + "/time");
    // The game's reports, and the probe's load when a probe is asked for.
    prefs.SetString(std::string(game::WebReportBase::kBaseKey), base + std::string(p::kReportBase));
    prefs.SetString(std::string(game::WebTextProbe::kAddressKey), base + std::string(p::kProbeBase));
  }
  // The reports and probe loads the server received, oldest first.
  std::deque<server::GameServer::Report> Reports() const { return server_->Reports(); }
  // The installed settings store names this server.
  void PointGame() const { engine::Prefs::Get().SetString(std::string(game::OnlineKeys::kBaseUrlSetting), GameUrl()); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<server::GameServer> server_;
  int port_ = -1;
};

}  // namespace testsupport
