#pragma once

// The single server session. So far the fields the game core reads and the two upload
// requests, which are recorded and answered through a settable hook (no network yet);
// the signed requests, login and upload timer grow here.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/OnFinish.h"

namespace game {

// Kinds of ranking values.
enum class RKType : int { lunjian = 0 };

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

  // One request as sent.
  struct Request {
    int request = 0;  // 6: progress upload, 7: save upload
    int value = 0;
    std::string saveCount;
    std::string saveText;  // save uploads only
  };
  // The latest requests sent, oldest first (at most kSentKept).
  static constexpr size_t kSentKept = 16;
  std::vector<Request> sent;
  // What answers a request; without one no reply ever comes.
  std::function<void(const Request&, OnFinish)> replyHook;

  // The progress upload: the hero's level and the save counter.
  void PostJsonRequest6(int value, const std::string& saveCount, OnFinish onFinish);
  // The save upload: the callback runs when the reply arrives, and only then.
  void PostJsonRequest7(int value, const std::string& saveCount, const std::string& saveText, OnFinish onFinish);
  // Sends the player's ranking value of the kind when it differs from the one last sent
  // for this server, else calls back at once.
  void SubmitRankScore(RKType kind, std::function<void()> onDone);
  int lastRankScoreSent = -1;
};

}  // namespace game
