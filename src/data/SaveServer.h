#pragma once

// What the save and the day's records ask of the game server's session: the chosen server
// (its id keys the save), the signed-in account, the server clock and the two uploads.
// The session implements it; Live() is the session the scene holds, or null.
//
//   if (SaveServer* server = SaveServer::Live()) server->UploadProgress(level, count, nullptr);

#include <cstdint>
#include <string>

#include "core/OnFinish.h"

namespace game {

class SaveServer {
 public:
  // The chosen server: its id suffixes every per-server settings key.
  static inline std::string serverId;

  static SaveServer* Live() { return findLive != nullptr ? findLive() : nullptr; }

  virtual ~SaveServer() = default;
  virtual const std::string& AccountId() const = 0;
  // The server clock in Unix seconds.
  virtual int64_t ServerClock() const = 0;
  // The hero's level and the save counter.
  virtual void UploadProgress(int level, const std::string& saveCount, OnFinish onFinish) = 0;
  virtual void UploadSave(int value, const std::string& saveCount, const std::string& saveText, OnFinish onFinish) = 0;

 protected:
  // Set by the session when it is attached: it alone knows which one is live.
  static inline SaveServer* (*findLive)() = nullptr;
};

}  // namespace game
