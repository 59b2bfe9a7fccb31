#pragma once

// The reference game server, arena and report endpoint, on 127.0.0.1 only.
//
//   GameServer s(config, dataDir);      // opens dataDir/server.db
//   int port = s.Start(0);              // 0: any free port; -1 when it cannot bind
//   ...; s.Stop();
//
// Game server requests are POSTs in the signed envelope; every answer is HTTP 200 with
// data, time, signature, code and message. One log line per request: path and code.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/ServerConfig.h"
#include "server/ServerStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class GameServer {
 public:
  // Bodies past this are refused unread: a save text and its envelope fit well below.
  static constexpr size_t kMaxBody = 6u << 20;
  // A body is refused before it is parsed when its lists and tables nest deeper than this
  // or hold more members than that in all: no request needs more, and the parsed tree of
  // a body full of brackets costs many times its size.
  static constexpr size_t kMaxBodyDepth = 16;
  static constexpr size_t kMaxBodyMembers = 4096;
  // Connections served at once, each on its own thread; more wait for one to end.
  static constexpr size_t kMaxConnections = 256;
  // A connection that sends nothing for this long is dropped, in a request or between two.
  static constexpr int kReadTimeoutSeconds = 1;
  static constexpr size_t kKeepAliveRequests = 1000;
  static constexpr int kListenQueue = 512;
  // Signatures remembered to refuse a replay: within the time window, or with no window
  // until the memory is full (then the older half is forgotten and their times refused).
  // Some 50 bytes each: a million is a few thousand requests a second through the window.
  static constexpr size_t kMaxRememberedSignatures = 1u << 20;
  static constexpr const char* kDatabaseName = "server.db";

  struct Report {
    std::string path;
    std::string body;
    // The report headers (kReportHeaderPrefix), ordered by name.
    std::vector<std::pair<std::string, std::string>> headers;
  };

  GameServer(ServerConfig config, const std::filesystem::path& dataDir);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int Start(int port);
  void Stop();

  // Where log lines go (stderr by default).
  void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  // The last reports received, oldest first.
  std::deque<Report> Reports() const;

  // The reply text to one game server request, as HandleGame sends it (also for fuzzing).
  std::string AnswerGame(std::string_view path, const std::string& clientHeader, const std::string& timeText,
                         const std::string& sign, const std::string& body);

  // The reply text to one arena request (method, path, authorisation header, body), as
  // HandleArena sends it (also for fuzzing).
  std::string AnswerArena(const std::string& method, const std::string& path, const std::string& auth,
                          const std::string& body);

  // The signature of a reply's data at a time, as the game checks it.
  static std::string ReplySignature(const nlohmann::json& data, const std::string& timeText,
                                    const std::string& signingText);
  // The arena's score text of a score, and back (none for a text that is no score).
  static std::string EncodeScore(int64_t score, const ServerConfig& config);
  static std::optional<int64_t> DecodeScore(const std::string& text, const ServerConfig& config);

 private:
  struct Answer;
  void Route();
  // Keeps a report or probe load, the oldest dropped past kReportsKept.
  void Keep(Report report);
  static std::vector<std::pair<std::string, std::string>> ReportHeaders(const httplib::Request& req);
  void HandleGame(const httplib::Request& req, httplib::Response& res, std::string_view path);
  Answer Dispatch(std::string_view path, const nlohmann::json& body, int64_t account);
  void HandleArena(const httplib::Request& req, httplib::Response& res);
  int64_t Now() const;
  // Whether this signed request is the first use of its signature; remembers it till the
  // window has passed its time (with no window, as long as the memory holds).
  // Open requests (the server list, the start, the token) change nothing of an account and
  // have bodies many clients share: two alike in one second are no replay.
  bool FirstUse(std::string_view path, const std::string& sign, int64_t sentTime, int64_t now);
  static bool OpenPath(std::string_view path);
  void Log(const std::string& path, std::string_view code);
  // Closes the connections whose headers take longer than the configured bound.
  void WatchHeaders();
  void MarkPhase(const std::string& peer, bool inHeaders);

  ServerConfig config_;
  ServerStore store_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int listenSocket_ = -1;
  mutable std::mutex mutex_;  // the store and the reports
  std::deque<Report> reports_;
  std::mutex seenMutex_;
  // The 128 bits of a path and signature.
  struct SignatureKey {
    uint64_t high = 0, low = 0;
    bool operator==(const SignatureKey&) const = default;
  };
  struct SignatureHash {
    size_t operator()(const SignatureKey& k) const {
      return static_cast<size_t>(k.high ^ (k.low * 0x9e3779b97f4a7c15ULL));
    }
  };
  std::unordered_map<SignatureKey, int64_t, SignatureHash> seenSignatures_;  // when each may be forgotten
  int64_t lastSweep_ = INT64_MIN;
  int64_t forgottenUpTo_ = INT64_MIN;  // no window: requests sent up to here are refused
  std::function<void(const std::string&)> log_;
  // Each open connection by its peer's address: whether it is sending headers, since when.
  struct Phase {
    std::chrono::steady_clock::time_point since;
    bool inHeaders = true;
  };
  std::mutex phaseMutex_;
  std::unordered_map<std::string, Phase> phases_;
  int port_ = -1;
  bool watching_ = false;  // under phaseMutex_
  std::condition_variable watchWake_;
  std::thread watcher_;
};

}  // namespace server
