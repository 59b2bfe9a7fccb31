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
  // A hero record text: a new hero, nicknamed 守擂人, enciphered with the game's default key.
  static constexpr const char* kDefaultStartChampion =
      "merzD8lHKwnzNb0+S2Lz4vT9V5TmBCf0JdnJe2mq73NQpcEwLdqQT+1Cs5NntnG0V1O64eaU5RBQETDx70rHUpuMND67++M8"
      "Cu8N8wSxjOIXyXYqdDqkp81fVvCYjgYxbSQN2EwnKhWDMICFhNb+B1/ThWCU3ztTl3Zmpjm9ZkLHX/nOQOKRA8YGAeUc5A/N"
      "hBBs4sjATiKDsDJrPBKSqN7OkP1WGPdpH4wwI82lT407J449ycCMpM3OTN5xDcPaUjf5F40NMGSlCBLIzYQ3aNA2Vo8Sy4O1"
      "mBgU3fobNet3AlDM46KBdORtObd6TyqwnjcwENTq2A2XJaBjYbsnCClINbftstIRz1QafKJoS/qdGnKzQlRuSENQj0GgSPI4"
      "ElzdZC26+Fm8yit+KpeGnqV2XKo70qP3U38Gfp3JiMao7TPADsFQ2KV7W4a4/PNy4S5Z1XxoM64XbgyKdKzgkbfWq3cJrI1M"
      "OxhTrDTQJY1mBUDd/73UHJa58ZPH59by8gZRSAeuCHI4I5Q+DhNVabiCET0/PLScrAdeqI0wVzfmBgwBnvMvbmO+wZoH802i"
      "YSPlbTHvv4x3crD8pNxlBHbS9F7Zk1mNUoY9J6CjREwB2iUE8UVzWrkCRLvNwPVjh+MLgd5VMF8mxuHrkedr2A==";

  std::string signingText = kDefaultSigningText;
  std::string arenaToken = kDefaultArenaToken;
  std::vector<std::pair<std::string, std::string>> scoreTable;  // filled with the default
  std::string serverId = "1";
  std::string serverName = "江湖一区";
  std::string startNotice;   // empty: the start reply has no notice
  std::string downloadUser;  // empty: downloads are refused
  // The arena's champion of every level that no upload has won yet: a fresh server has
  // someone to challenge, since a champion comes only from a won challenge. Empty: none.
  std::string startChampion = kDefaultStartChampion;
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
