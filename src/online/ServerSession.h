#pragma once

// The single server session. Only the fields the game core reads so far; the session's
// requests, login and upload timer grow here.

#include <cstdint>
#include <string>

namespace game {

class ServerSession {
 public:
  // The live session, or null before login.
  static inline ServerSession* instance = nullptr;
  // The current game server's id, used for every per-server key.
  static inline std::string serverId;

  // The account's user id.
  std::string userId;
  // The server time in seconds.
  int64_t time = 0;
  // Mail is waiting (shows the mail red dot).
  bool hasEm = false;
};

}  // namespace game
