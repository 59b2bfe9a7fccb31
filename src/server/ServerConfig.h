#pragma once

// The reference server's settings: read from `server.json` in its data folder, each
// missing member taking the game's default. Secrets (signing text, arena token, score
// table) come only from there, never from the command line, and are never logged.
//
//   ServerConfig c = ServerConfig::Load(dataDir, error);   // error set: refuse to start

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/GameProtocol.h"

namespace server {

struct ServerConfig {
  // The game's defaults, shared with its own settings.
  static constexpr const char* kDefaultSigningText = protocol::kDefaultSigningText.data();
  static constexpr const char* kDefaultArenaToken = protocol::kDefaultArenaToken.data();
  static constexpr const char* kFileName = "server.json";

  std::string signingText = kDefaultSigningText;
  std::string arenaToken = kDefaultArenaToken;
  std::vector<std::pair<std::string, std::string>> scoreTable;  // filled with the default
  std::string serverId = "1";
  std::string serverName = "江湖一区";
  std::string startNotice;   // empty: the start reply has no notice
  std::string downloadUser;  // empty: downloads are refused
  // Request times more than this many seconds off the server clock are refused; 0: any.
  int64_t timeWindow = 0;
  // A request's headers must have come in whole this many seconds after the connection
  // opened or its last reply went out; else the connection is closed.
  int64_t headerSeconds = 5;

  // Test switches, off by default; no request sets them.
  std::optional<int64_t> fixedClock;
  bool arenaBusy = false;
  bool arenaUnavailable = false;
  bool pendingNonEmpty = false;
  // Takes a signed request again: a scripted session's clock starts at the same second
  // every run, so a second run sends the first one's requests again.
  bool acceptRepeats = false;

  ServerConfig();
  // The settings of dir/server.json, or the defaults when there is none; a file that is
  // not a JSON object or has a member of the wrong kind sets error.
  static ServerConfig Load(const std::filesystem::path& dir, std::string& error);
};

}  // namespace server
