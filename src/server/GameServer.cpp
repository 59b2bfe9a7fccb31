/*
 * Runs an HTTP server on the loopback address for signed game requests, plain arena requests,
 * reports and probe loads. AnswerGame checks a game request's headers, signature, time, repetition
 * and shape; Dispatch then serves it from the store, and the reply is signed. AnswerArena asks for
 * a token instead of a signature. Handlers run on several connection threads, so mutex_ guards the
 * store and the kept reports, seenMutex_ the remembered signatures and phaseMutex_ the header
 * clocks. Start launches the listener and a watcher that shuts connections slow with their
 * headers; Stop ends both.
 */
#include "server/GameServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Crypto.h"
#include "engine/JsonShape.h"
#include "protocol/GameProtocol.h"
#include "protocol/JsonText.h"

namespace server {

namespace p = protocol;
using Json = nlohmann::json;

namespace {

constexpr size_t kMaxShortText = 256;
// 5 << 20 is 5,242,880 bytes. The bound applies to the parsed text, both for an uploaded save and
// for an arena record.
constexpr size_t kMaxSaveText = 5u << 20;
constexpr size_t kMaxFields = 16;
// The reports kept, and the report headers kept with each.
constexpr size_t kReportsKept = 100;
constexpr size_t kReportHeadersKept = 8;

// A request member that does not fit its kind or bounds; the request gets the malformed code.
struct BadMember {
  std::string message;
};

// A missing member and a null one both give the default; another kind of value throws. The length
// is counted in UTF-8 bytes, so 256 leaves room for 85 Chinese characters of three bytes each.
std::string Text(const Json& body, std::string_view key, size_t maxLen, const std::string& def = "") {
  const auto it = body.find(std::string(key));
  if (it == body.end() || it->is_null()) return def;
  if (!it->is_string()) throw BadMember{"member " + std::string(key) + " must be a text"};
  const std::string& v = it->get_ref<const std::string&>();
  if (v.size() > maxLen) throw BadMember{"member " + std::string(key) + " is too long"};
  return v;
}

// A 64-bit whole number, given as a number or as its decimal text.
int64_t Int(const Json& body, std::string_view key, int64_t def, int64_t min = INT64_MIN, int64_t max = INT64_MAX) {
  const auto it = body.find(std::string(key));
  // The default returns before the range check, so a caller may pass one outside the range to
  // notice a missing member. The ranking requests do so with 0, where the kinds run from 1 to 2.
  if (it == body.end() || it->is_null()) return def;
  const std::string bad = "member " + std::string(key) + " must be a whole number in range";
  int64_t v = 0;
  // This test comes first because the library also counts an unsigned number as an integer. Values
  // from 2^63 up would turn negative in the conversion, so they are refused before it.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) throw BadMember{bad};
    v = static_cast<int64_t>(it->get<uint64_t>());
  } else if (it->is_number_integer()) {
    v = it->get<int64_t>();
  } else if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    // Twenty characters hold the longest value, a minus sign and 19 digits as in
    // -9223372036854775808.
    if (s.empty() || s.size() > 20) throw BadMember{bad};
    size_t used = 0;
    try {
      v = std::stoll(s, &used, 10);
    } catch (const std::exception&) {
      throw BadMember{bad};
    }
    // The conversion stops at the first character it cannot use: "12x" gives 12 with used at 2 of
    // 3 characters, and is refused here.
    if (used != s.size() || !(std::isdigit(static_cast<unsigned char>(s.back())))) throw BadMember{bad};
  } else {
    throw BadMember{bad};
  }
  if (v < min || v > max) throw BadMember{bad};
  return v;
}

bool Has(const Json& body, std::string_view key) { return body.contains(std::string(key)); }

// Sixteen random bytes become 32 hexadecimal characters, the high half of each byte first: 0xA3 is
// written "a3". When the random source fails it throws, and AnswerGame turns that into a malformed
// reply.
std::string RandomToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 15]);
  }
  return out;
}

// The comparison takes the same time wherever two texts of equal length differ, so its duration
// does not tell how much of a signature or token matched. The sizes must be compared first, as the
// byte comparison reads a.size() bytes of both.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A thread for each connection, up to a bound: a client that sends slowly holds its own
// thread only, and the others are served meanwhile. Threads stay for the next connection.
class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t limit) : limit_(limit) {}
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(fn));
    // A woken thread stays counted in idle_ until it gets the mutex, so idle threads are weighed
    // against all queued jobs. With one idle thread and two jobs queued a new thread starts. It
    // needs no wake-up, as it looks at the queue before it sleeps. At the limit the job waits for
    // the next thread that comes free.
    if (idle_ < jobs_.size() && threads_.size() < limit_) {
      threads_.emplace_back([this] { Work(); });
    } else {
      ready_.notify_one();
    }
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The destructor calls this again after the library may already have done so; the flag keeps
      // the threads from being joined twice.
      if (stopping_) return;
      stopping_ = true;
    }
    ready_.notify_all();
    // The joins happen without the mutex, because each worker has to take it once more before it
    // can leave.
    for (std::thread& t : threads_) t.join();
  }

 private:
  // The mutex is held throughout except while a job runs, so the queue and idle_ change together.
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      // After a stop the wait still succeeds while jobs are left, so the queue is worked off
      // before a thread ends. An empty queue at this point can only mean a stop.
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // The job serves a whole connection and may take long. Holding the mutex over it would keep
      // every other worker and enqueue waiting.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const size_t limit_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace

struct GameServer::Answer {
  std::string code;
  std::string message;
  // Sent only with the success and notice codes; AnswerGame empties it for the others.
  Json data;
};

// Everything is set up before Start: no port is bound and no thread runs yet, so the handlers and
// options can be set without a lock.
GameServer::GameServer(ServerConfig config, const std::filesystem::path& dataDir)
    : config_(std::move(config)), store_(dataDir / kDatabaseName), http_(std::make_unique<httplib::Server>()) {
  log_ = [](const std::string& line) { std::cerr << line << std::endl; };
  http_->set_payload_max_length(kMaxBody);
  // An idle kept-alive connection is dropped soon: stopping waits for it.
  http_->set_keep_alive_timeout(1);
  http_->set_keep_alive_max_count(kKeepAliveRequests);
  http_->set_read_timeout(kReadTimeoutSeconds, 0);
  http_->set_write_timeout(kReadTimeoutSeconds, 0);
  // A reply goes out in more than one write: without this the second waits for the
  // client's delayed acknowledgement on a kept-alive connection.
  http_->set_tcp_nodelay(true);
  // The library calls this when it begins to listen and takes ownership of the returned pointer.
  http_->new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
  // The read timeout holds for each read only: a client that sends a byte a second would
  // keep its connection for ever. Headers in, the phase ends; a reply out, the next begins.
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
    // The key must have exactly the form that PeerOn builds, "address:port", or the watcher would
    // not find the mark and would go on timing the connection as if its headers were missing.
    MarkPhase(req.remote_addr + ":" + std::to_string(req.remote_port), false);
    // Unhandled lets the request go on to the routes; this hook only takes the time.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
    MarkPhase(req.remote_addr + ":" + std::to_string(req.remote_port), true);
  });
  // The listening socket is kept to widen its queue of connections (see Start).
  http_->set_socket_options([this](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  Route();
}

GameServer::~GameServer() { Stop(); }

// Returns the port in use, or -1 with no thread started. Port 0 takes any free port, so the caller
// learns the real one from the result.
int GameServer::Start(int port) {
  const int bound =
      port == 0 ? http_->bind_to_any_port("127.0.0.1") : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) return -1;
  // The library listens with a queue of five: clients arriving together would wait a
  // second for a retried handshake.
  if (listenSocket_ >= 0) ::listen(listenSocket_, kListenQueue);
  // Set before the watcher starts, since PeerOn recognises this server's connections by this port.
  port_ = bound;
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // Set before the thread exists: the watcher ends at its first wait when it finds this false.
  watching_ = true;
  watcher_ = std::thread([this] { WatchHeaders(); });
  // A stop before the listener runs would be missed and its join would wait for ever.
  for (int i = 0; i < 2000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bound;
}

void GameServer::Stop() {
  // A server that was never started, or was stopped already, has no thread to join, so Stop may be
  // called repeatedly and again from the destructor.
  if (!thread_.joinable()) return;
  {
    // The flag changes under the mutex so that it cannot slip in between the watcher's check and
    // its sleep, where the notification would be lost.
    std::lock_guard<std::mutex> lock(phaseMutex_);
    watching_ = false;
  }
  watchWake_.notify_all();
  // The watcher goes first, so it no longer looks through descriptors while the library closes
  // them.
  if (watcher_.joinable()) watcher_.join();
  http_->stop();
  thread_.join();
}

// Each mark replaces the connection's last one and restarts its clock. True means that the next
// request's headers are awaited, false that they have arrived; the watcher times only the first
// kind.
void GameServer::MarkPhase(const std::string& peer, bool inHeaders) {
  std::lock_guard<std::mutex> lock(phaseMutex_);
  phases_[peer] = {std::chrono::steady_clock::now(), inHeaders};
}

namespace {
// The peer of an accepted connection to this port ("address:port"), or nothing for any
// other descriptor (the listener, a client of this or another server, a file).
std::optional<std::string> PeerOn(int fd, int port) {
  sockaddr_in local{}, peer{};
  socklen_t size = sizeof local;
  // Both ends of a connection may belong to this process. The client's end has the server's port
  // as its peer, not as its own, so comparing the local port picks out the accepted end.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
      ntohs(local.sin_port) != port)
    return std::nullopt;
  // The call above wrote the length it used into this variable, so it is set anew for the next
  // one.
  size = sizeof peer;
  // This fails for a socket without a peer, which leaves out the listener.
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return std::nullopt;
  char address[INET_ADDRSTRLEN] = {};
  if (::inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address) == nullptr) return std::nullopt;
  return std::string(address) + ":" + std::to_string(ntohs(peer.sin_port));
}
}  // namespace

void GameServer::WatchHeaders() {
  // The library hands no connection out: they are found among the process's descriptors.
  const auto bound = std::chrono::seconds(std::max<int64_t>(1, config_.headerSeconds));
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(phaseMutex_);
      // The wait doubles as the pause between passes, about 100 milliseconds, and returns true
      // only once Stop has cleared the flag. A slow connection can thus outlive its bound by
      // roughly one pass.
      if (watchWake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return !watching_; })) return;
    }
    const auto now = std::chrono::steady_clock::now();
    std::error_code error;
    // The descriptors are gathered without the lock, so reading the directory does not hold up
    // handlers that are marking a phase.
    std::vector<std::pair<int, std::string>> open;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error)) {
      int fd = -1;
      const std::string name = it->path().filename().string();
      if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc() || fd == listenSocket_)
        continue;
      if (auto peer = PeerOn(fd, port_)) open.emplace_back(fd, std::move(*peer));
    }
    std::vector<std::pair<int, std::string>> late;
    {
      std::lock_guard<std::mutex> lock(phaseMutex_);
      std::unordered_map<std::string, Phase> still;
      for (const auto& [fd, peer] : open) {
        const auto it = phases_.find(peer);
        // A peer without a mark has sent no complete headers yet, so its clock starts at the pass
        // that first sees it.
        const Phase phase = it == phases_.end() ? Phase{now, true} : it->second;
        // A mark made after now was read gives a negative difference and does not count as late.
        if (phase.inHeaders && now - phase.since > bound) {
          late.emplace_back(fd, peer);
        } else {
          still.emplace(peer, phase);
        }
      }
      // Only peers still open are carried over. This keeps the map from growing with closed
      // connections and stops a later connection on the same client port from taking over an old
      // clock.
      phases_.swap(still);
    }
    // Shut, not closed: the library closes it when its read fails. Checked again first, as
    // the descriptor may have been closed and given to another connection meanwhile.
    for (const auto& [fd, peer] : late)
      if (PeerOn(fd, port_) == peer) ::shutdown(fd, SHUT_RDWR);
  }
}

// Takes mutex_ itself, so a caller must not hold it. Past 100 reports the oldest go first.
void GameServer::Keep(Report report) {
  std::lock_guard<std::mutex> lock(mutex_);
  reports_.push_back(std::move(report));
  while (reports_.size() > kReportsKept) reports_.pop_front();
}

// Keeps at most eight matching headers and cuts each value to 256 bytes, so one report cannot take
// up much memory through its headers.
std::vector<std::pair<std::string, std::string>> GameServer::ReportHeaders(const httplib::Request& req) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& [name, value] : req.headers) {
    if (kept.size() == kReportHeadersKept) break;
    // Header names are told apart without case.
    bool match = name.size() >= p::kReportHeaderPrefix.size();
    for (size_t i = 0; match && i < p::kReportHeaderPrefix.size(); ++i)
      match = std::tolower(static_cast<unsigned char>(name[i])) ==
              std::tolower(static_cast<unsigned char>(p::kReportHeaderPrefix[i]));
    if (match) kept.emplace_back(name, value.substr(0, kMaxShortText));
  }
  return kept;
}

// Returns a copy made under the lock, so the caller can go through it while new reports come in.
std::deque<GameServer::Report> GameServer::Reports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reports_;
}

// Whole seconds since the epoch, the unit the request's time header is compared in. A fixed clock
// in the settings replaces the system's everywhere in this class but for the header timing, which
// uses the steady clock.
int64_t GameServer::Now() const {
  if (config_.fixedClock) return *config_.fixedClock;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// These paths are served without a token. AnswerGame also leaves them out of the repeat check, so
// the same request may be sent again.
bool GameServer::OpenPath(std::string_view path) {
  return path == p::kPathServerList || path == p::kPathStart || path == p::kPathToken;
}

// Checks and records in one step: true means the request was new and is now remembered, so a
// second call for the same request gives false. A remembered entry holds its expiry time when a
// window is set, and the time it was sent when there is none.
bool GameServer::FirstUse(std::string_view path, const std::string& sign, int64_t sentTime, int64_t now) {
  std::lock_guard<std::mutex> lock(seenMutex_);
  const bool anyTime = config_.timeWindow <= 0;
  // With no window a forgotten signature could come back: what was sent up to the newest
  // time forgotten is refused from then on.
  if (anyTime && sentTime <= forgottenUpTo_) return false;
  if (seenSignatures_.size() >= kMaxRememberedSignatures) {
    if (!anyTime && lastSweep_ != now) {
      // At most one sweep a second: past the window a replay is refused by its time.
      lastSweep_ = now;
      // With a window of 300, a request sent at 1000 is kept until 1300. At 1301 it can be
      // dropped, because AnswerGame by then refuses its time before asking here.
      std::erase_if(seenSignatures_, [now](const auto& entry) { return entry.second < now; });
    } else if (anyTime) {
      // The older half is forgotten, and with it every request sent as early.
      std::vector<int64_t> times;
      times.reserve(seenSignatures_.size());
      for (const auto& entry : seenSignatures_) times.push_back(entry.second);
      // For the times 10, 20, 30 and 40 the middle is 30: the first three are forgotten and 40
      // stays. Entries that share the middle time go with it, so more than half may be dropped.
      const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
      std::nth_element(times.begin(), middle, times.end());
      forgottenUpTo_ = std::max(forgottenUpTo_, *middle);
      const int64_t upTo = forgottenUpTo_;
      std::erase_if(seenSignatures_, [upTo](const auto& entry) { return entry.second <= upTo; });
      // The limit may just have moved past this very request, which then can no longer be told
      // from a forgotten one.
      if (sentTime <= forgottenUpTo_) return false;
    }
  }
  // Full of signatures still in their window: refused, as no replay could be told apart.
  if (seenSignatures_.size() >= kMaxRememberedSignatures) return false;
  // The signature covers the body and time but not the path: one body may go to two paths.
  const std::string digest = engine::crypto::Md5Hex(std::string(path) + "\n" + sign);
  SignatureKey key;
  for (size_t i = 0; i < digest.size() && i < 32; ++i) {
    const char c = digest[i];
    const uint64_t digit = c >= 'a' ? static_cast<uint64_t>(c - 'a' + 10) : static_cast<uint64_t>(c - '0');
    // The first 16 digits fill the high half and the last 16 the low one, four bits each: "a3"
    // gives 0xa, then 0xa3. Two numbers take less room than a text of 32 characters.
    uint64_t& half = i < 16 ? key.high : key.low;
    half = half << 4 | (digit & 15);
  }
  // Emplace leaves an existing entry alone and reports false. As this happens under the lock, two
  // equal requests that arrive together cannot both count as the first.
  return seenSignatures_.emplace(key, anyTime ? sentTime : sentTime + config_.timeWindow).second;
}

// Handlers on different threads call this without holding a lock, so the function in log_ has to
// cope with calls at the same time. An empty one turns logging off.
void GameServer::Log(const std::string& path, std::string_view code) {
  if (log_) log_(path + " " + std::string(code));
}

std::string GameServer::ReplySignature(const Json& data, const std::string& timeText, const std::string& signingText) {
  // The texts are ASCII but for the data's own characters, so the digest of the bytes is the
  // digest of the ASCII form the game takes where the protocol says so.
  return engine::crypto::Md5Hex(p::ReplySignedText(data, timeText, signingText));
}

// The table's pairs are applied one after another to the whole text: with the default table 120
// becomes "weq". A to-text containing a later from-text would be replaced again, which letters for
// digits avoid.
std::string GameServer::EncodeScore(int64_t score, const ServerConfig& config) {
  std::string text = std::to_string(score);
  for (const auto& [from, to] : config.scoreTable) p::ReplaceAll(text, from, to);
  return text;
}

std::optional<int64_t> GameServer::DecodeScore(const std::string& text, const ServerConfig& config) {
  std::string s = text;
  for (const auto& [from, to] : config.scoreTable) p::ReplaceAll(s, to, from);
  // Eighteen digits always fit 64 bits, so the conversion below cannot overflow.
  if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // Only what the encoder writes: no plain digits, no leading zeros.
  const int64_t score = std::stoll(s);
  // Encoding the result again shows whether the text was in the encoder's own form. "qweq" decodes
  // to 0120, is read as 120 and encodes to "weq", so it is refused; so is a plain "120".
  if (EncodeScore(score, config) != text) return std::nullopt;
  return score;
}

void GameServer::Route() {
  const std::string gamePattern = std::string(p::kGameBase) + "(.*)";
  // The pattern takes any path under the base, so that unknown ones too get a signed reply with a
  // code instead of the library's own error page.
  http_->Post(gamePattern, [this](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1].str();
    HandleGame(req, res, path);
  });
  // The fallback addresses lead to the same handler and the same champions as the first ones.
  for (std::string_view base : {p::kArenaQueryBase, p::kArenaQueryFallback}) {
    http_->Get(std::string(base) + "([0-9]+)",
               [this](const httplib::Request& req, httplib::Response& res) { HandleArena(req, res); });
  }
  for (std::string_view base : {p::kArenaUploadBase, p::kArenaUploadFallback}) {
    http_->Post(std::string(base) + "([0-9]+)",
                [this](const httplib::Request& req, httplib::Response& res) { HandleArena(req, res); });
  }
  for (std::string_view path : {p::kArenaDownload, p::kArenaDownloadFallback}) {
    http_->Get(std::string(path),
               [this](const httplib::Request& req, httplib::Response& res) { HandleArena(req, res); });
  }
  http_->Post(std::string(p::kReportBase) + ".*", [this](const httplib::Request& req, httplib::Response& res) {
    Keep({req.path, req.body, ReportHeaders(req)});
    res.set_content("", "text/plain");
    Log(std::string(p::kReportBase), "200");
  });
  http_->Get(std::string(p::kProbeBase) + ".*", [this](const httplib::Request& req, httplib::Response& res) {
    Keep({req.path, "", {}});
    res.set_content(std::string(p::kProbeAnswer), "text/plain; charset=utf-8");
    Log(std::string(p::kProbeBase), "200");
  });
}

void GameServer::HandleGame(const httplib::Request& req, httplib::Response& res, std::string_view path) {
  // Refusals also go out with HTTP status 200; the outcome stands in the reply's code. A missing
  // header reads as an empty text and fails the checks.
  res.status = 200;
  res.set_content(AnswerGame(path, req.get_header_value(std::string(p::kClientHeader)),
                             req.get_header_value(std::string(p::kTimeHeader)),
                             req.get_header_value(std::string(p::kSignHeader)), req.body),
                  "application/json");
}

std::string GameServer::AnswerGame(std::string_view path, const std::string& clientHeader, const std::string& timeText,
                                   const std::string& sign, const std::string& requestBody) {
  const int64_t now = Now();
  // The empty text stands for no data, which makes the signature cover the time alone.
  Answer a{std::string(p::kCodeSuccess), "", Json("")};
  int64_t sentTime = 0;
  // At most 18 digits: every such number fits 64 bits, so reading it cannot throw.
  bool timeOk =
      !timeText.empty() && timeText.size() <= 18 && timeText.find_first_not_of("0123456789") == std::string::npos;
  if (timeOk) sentTime = std::stoll(timeText);
  Json body = Json::object();
  // The order of the checks matters. The signature is taken over the raw body, before anything
  // parses it. Signature and time come before FirstUse, so that only requests passing both are
  // remembered, and the nesting is measured before the parser runs. An empty body skips the parser
  // and counts as an object without members.
  if (clientHeader != p::kClientHeaderValue || !timeOk) {
    a = {std::string(p::kCodeMalformed), "the request lacks its headers", Json("")};
  } else if (!SameText(sign,
                       engine::crypto::Md5Hex(p::RequestSignedText(requestBody, timeText, config_.signingText)))) {
    a = {std::string(p::kCodeBadSignature), "the request's signature does not match", Json("")};
  } else if (config_.timeWindow > 0 && (sentTime > now + config_.timeWindow || sentTime < now - config_.timeWindow)) {
    a = {std::string(p::kCodeBadSignature), "the request's time is outside the allowed window", Json("")};
  } else if (!config_.acceptRepeats && !OpenPath(path) && !FirstUse(path, sign, sentTime, now)) {
    a = {std::string(p::kCodeBadSignature), "the request was received before", Json("")};
  } else if (!engine::JsonShapeWithin(requestBody, kMaxBodyDepth, kMaxBodyMembers)) {
    a = {std::string(p::kCodeMalformed), "the request body is nested too deep or has too many members", Json("")};
  } else if (!requestBody.empty() && !(body = Json::parse(requestBody, nullptr, false)).is_object()) {
    a = {std::string(p::kCodeMalformed), "the request body is not a JSON object", Json("")};
  } else {
    // Held for the whole of Dispatch, so a branch that reads the store and then writes to it is
    // not interrupted by another request.
    std::lock_guard<std::mutex> lock(mutex_);
    const bool open = OpenPath(path);
    std::optional<int64_t> account;
    try {
      if (!open) {
        const std::string token = Text(body, p::kKeyToken, kMaxShortText);
        // An empty token is not looked up and counts as unknown.
        account = token.empty() ? std::nullopt : store_.AccountOf(token);
      }
      if (!open && !account) {
        a = {std::string(p::kCodeUnknownToken), "unknown token", Json("")};
      } else {
        // The open paths get account 0, which their branches in Dispatch do not use.
        a = Dispatch(path, body, account.value_or(0));
      }
    } catch (const BadMember& bad) {
      a = {std::string(p::kCodeMalformed), bad.message, Json("")};
    } catch (const std::exception&) {
      // Failures of the store or the random source end here. The client gets a fixed message, not
      // the exception's text.
      a = {std::string(p::kCodeMalformed), "the request could not be served", Json("")};
    }
  }
  // This has to come before the signing below, since the signature covers the data actually sent.
  if (a.code != p::kCodeSuccess && a.code != p::kCodeNotice && a.code != p::kCodeNotice2) a.data = "";
  const std::string replyTime = std::to_string(now);
  // The ordered type writes the members in the order they are added; the plain one would sort them
  // by name.
  nlohmann::ordered_json reply;
  reply[std::string(p::kReplyData)] = a.data;
  reply[std::string(p::kReplyTime)] = now;
  // The signed time text must have the same digits as the time member, so both come from the one
  // reading of the clock.
  reply[std::string(p::kReplySign)] = ReplySignature(a.data, replyTime, config_.signingText);
  reply[std::string(p::kReplyCode)] = a.code;
  reply[std::string(p::kReplyMessage)] = a.message;
  Log(std::string(p::kGameBase) + std::string(path.substr(0, 64)), a.code);
  return reply.dump(-1, ' ', true);
}

// Runs with mutex_ held and reports a bad member by throwing. Each branch reads the members it
// needs before it changes the store, so a refused member leaves no half-done change.
GameServer::Answer GameServer::Dispatch(std::string_view path, const Json& body, int64_t account) {
  const std::string ok(p::kCodeSuccess);
  // The own user's id, for the requests that need no more of the user.
  auto ownUserId = [&]() -> std::string {
    const std::string uid = store_.UserIdOf(account, store_.AccountServer(account));
    if (uid.empty()) throw BadMember{"no user on this server; register first"};
    return uid;
  };
  auto ownUser = [&]() -> ServerStore::User {
    const std::string uid = store_.UserIdOf(account, store_.AccountServer(account));
    auto user = uid.empty() ? std::nullopt : store_.GetUser(uid);
    if (!user) throw BadMember{"no user on this server; register first"};
    return *user;
  };

  if (path == p::kPathServerList) {
    Json entry = Json::object();
    entry[std::string(p::kKeyEntryId)] = config_.serverId;
    entry[std::string(p::kKeyEntryName)] = config_.serverName;
    return {ok, "", Json::array({entry})};
  }
  if (path == p::kPathStart) {
    Json data = Json::object();
    if (!config_.startNotice.empty()) data[std::string(p::kKeyNotice)] = config_.startNotice;
    return {ok, "", data};
  }
  if (path == p::kPathToken) {
    std::array<std::string, 3> triple;
    for (size_t i = 0; i < triple.size(); ++i) triple[i] = Text(body, p::kKeyConfig[i], kMaxShortText);
    return {ok, "", Json{{std::string(p::kKeyToken), store_.TokenFor(triple, RandomToken())}}};
  }
  if (path == p::kPathAccountCheck) {
    const std::string serverId = Text(body, p::kKeyServerId, kMaxShortText);
    // The chosen server is stored with the account, and later requests find their user through it.
    // A client therefore calls this before registering, and registers before it sends levels,
    // saves or scores.
    store_.SetAccountServer(account, serverId);
    return {
        ok, "",
        Json{{std::string(p::kKeyUserId), store_.UserIdOf(account, serverId)}, {std::string(p::kKeySecondFlag), 0}}};
  }
  if (path == p::kPathRegister) {
    const std::string serverId = store_.AccountServer(account);
    if (serverId.empty()) throw BadMember{"check the account on a server first"};
    const std::string name = Text(body, p::kKeyName, kMaxShortText);
    // The last 0 is the lower bound, so negative levels are refused; a missing level counts as 0.
    const int64_t level = Int(body, p::kKeyLevel, 0, 0);
    return {ok, "", Json{{std::string(p::kKeyUserId), store_.Register(account, serverId, name, level)}}};
  }
  if (path == p::kPathUserFields) {
    const auto fields = body.find(std::string(p::kKeyFields));
    if (fields != body.end() && (!fields->is_array() || fields->size() > kMaxFields))
      throw BadMember{"member fields must be a short list"};
    // With a user id in the request the field list is checked but not used: the reply always holds
    // that user's save and grade. An unknown user gives an empty save and grade 0, not a refusal.
    if (Has(body, p::kKeyUserId)) {
      const auto other = store_.GetUser(Text(body, p::kKeyUserId, kMaxShortText));
      return {ok, "",
              Json{{std::string(p::kKeySaveText), other ? other->saveText : std::string()},
                   {std::string(p::kKeyGrade), other ? other->grade : 0}}};
    }
    const ServerStore::User u = ownUser();
    Json data = Json::object();
    // The conditional yields a temporary list, which the loop keeps alive until it ends. Without a
    // field list the reply is an empty object.
    for (const Json& f : fields != body.end() ? *fields : Json::array()) {
      if (!f.is_string()) throw BadMember{"member fields must list texts"};
      const std::string& key = f.get_ref<const std::string&>();
      // A name that matches none of these keys is passed over, so the reply may hold fewer members
      // than were asked for.
      if (key == p::kKeyUserId) data[key] = u.userId;
      if (key == p::kKeyName) data[key] = u.name;
      if (key == p::kKeyLevel) data[key] = u.level;
      if (key == p::kKeyAvatar) data[key] = u.avatar;
      if (key == p::kKeySaveCount) data[key] = u.saveCount;
      if (key == p::kKeySaveText) data[key] = u.saveText;
      if (key == p::kKeyGrade) data[key] = u.grade;
    }
    return {ok, "", data};
  }
  if (path == p::kPathHeartbeat) {
    const int64_t level = Int(body, p::kKeyLevel, 0, 0);
    const std::string uid = ownUserId();
    // Level 0, also the value for a missing member, leaves the stored level as it is.
    if (level > 0) store_.SetLevel(uid, level);
    return {ok, "", Json{{std::string(p::kKeyMailFlag), 0}}};
  }
  if (path == p::kPathRecordUpload) {
    const int64_t level = Int(body, p::kKeyLevel, 0, 0);
    const int64_t count = Int(body, p::kKeySaveCount, 0, 0);
    // A missing save reads as an empty text below, so its presence is noted separately. An upload
    // without one can update the level but does not touch the stored copy.
    const bool withCopy = Has(body, p::kKeySaveText);
    const std::string copy = Text(body, p::kKeySaveText, kMaxSaveText);
    const ServerStore::User u = ownUser();
    // The level is stored before the copy is tried, so it is kept even when the copy is turned
    // down with a notice.
    if (level > 0) store_.SetLevel(u.userId, level);
    if (withCopy && !store_.StoreCopy(u.userId, count, copy))
      return {std::string(p::kCodeNotice), "A newer copy of this save is on the server; it is kept.", Json("")};
    return {ok, "", Json::object()};
  }
  if (path == p::kPathRankScore || path == p::kPathRankList) {
    const int kind = static_cast<int>(Int(body, p::kKeyKind, 0, p::kFirstRankKind, p::kLastRankKind));
    // Zero lies outside the allowed kinds and can only come from the default.
    if (kind == 0) throw BadMember{"member kind is missing"};
    const ServerStore::User u = ownUser();
    if (path == p::kPathRankScore) {
      if (!Has(body, p::kKeyValue)) throw BadMember{"member value is missing"};
      store_.SetRankScore(u.userId, kind, Int(body, p::kKeyValue, 0));
      return {ok, "", Json::object()};
    }
    Json rows = Json::array();
    // The list covers the user's own server and at most 50 rows.
    for (const auto& r : store_.RankList(u.serverId, kind, p::kRankRows))
      rows.push_back({{std::string(p::kKeyUserId), r.userId},
                      {std::string(p::kKeyName), r.name},
                      {std::string(p::kKeyValue), r.value}});
    const auto [rank, score] = store_.OwnRank(u.userId, kind);
    return {ok, "",
            Json{{std::string(p::kKeyRankList), rows},
                 {std::string(p::kKeyOwnRank), rank},
                 {std::string(p::kKeyOwnScore), score}}};
  }
  if (path == p::kPathPendingList) {
    Json list = Json::array();
    if (config_.pendingNonEmpty) list.push_back(Json{{std::string(p::kKeyValue), 1}});
    return {ok, "", Json{{std::string(p::kKeyPendingList), list}}};
  }
  // An unknown path is not an open one, so it gets here only with a valid token; without one the
  // reply is the unknown token code.
  return {std::string(p::kCodeUnknownPath), "unknown request", Json("")};
}

void GameServer::HandleArena(const httplib::Request& req, httplib::Response& res) {
  res.status = 200;
  res.set_content(AnswerArena(req.method, req.path, req.get_header_value(std::string(p::kAuthHeader)), req.body),
                  "application/json");
}

std::string GameServer::AnswerArena(const std::string& method, const std::string& path, const std::string& auth,
                                    const std::string& body) {
  Json answer = Json::object();
  auto answerWith = [&](std::string_view code, const std::string& message) {
    answer[std::string(p::kReplyCode)] = std::string(code);
    answer[std::string(p::kReplyMessage)] = message;
  };
  // The level after a base, or none when the path is not under it.
  auto levelAfter = [&path](std::string_view base) -> std::optional<std::string> {
    if (!path.starts_with(base)) return std::nullopt;
    return path.substr(base.size());
  };
  std::optional<std::string> levelText;
  bool isQuery = false, isUpload = false, isDownload = false;
  if (method == "GET") {
    // The second base is tried only when the first did not match. "/arena/upload/12" sent as a
    // POST leaves "12" as the level text.
    for (std::string_view base : {p::kArenaQueryBase, p::kArenaQueryFallback})
      if (!levelText) levelText = levelAfter(base);
    isQuery = levelText.has_value();
    isDownload = !isQuery && (path == p::kArenaDownload || path == p::kArenaDownloadFallback);
  } else if (method == "POST") {
    for (std::string_view base : {p::kArenaUploadBase, p::kArenaUploadFallback})
      if (!levelText) levelText = levelAfter(base);
    isUpload = levelText.has_value();
  }
  // Stays -1 for a level that cannot be read; 0 is a valid level. At most nine digits are taken,
  // so the conversion cannot overflow.
  int64_t level = -1;
  if (levelText && !levelText->empty() && levelText->size() <= 9 &&
      levelText->find_first_not_of("0123456789") == std::string::npos)
    level = std::stoll(*levelText);
  // The checks run from the address to the token to the server's state, and only then to the
  // level. A request without the right token thus gets the same answer whatever its level.
  if (!isQuery && !isUpload && !isDownload) {
    answerWith(p::kArenaBadRequest, "无法识别的擂台请求");
  } else if (!SameText(auth, std::string(p::kAuthPrefix) + config_.arenaToken)) {
    answerWith(p::kArenaUnauthorised, "未获授权");
  } else if (config_.arenaBusy) {
    answerWith(p::kArenaBusy, "擂台繁忙，请稍后再试");
  } else if (config_.arenaUnavailable) {
    answerWith(p::kArenaUnavailable, "擂台暂不开放");
  } else {
    // An upload compares with the champion and replaces it under this one lock, so two challengers
    // cannot both be measured against the same old score.
    std::lock_guard<std::mutex> lock(mutex_);
    if ((isQuery || isUpload) && level < 0) {
      answerWith(p::kArenaBadRequest, "擂台等级有误");
    } else if (isQuery) {
      const auto champion = store_.GetChampion(level);
      // Until a level's first won challenge its champion is the starting one, with no score.
      const Json record = champion                         ? Json(champion->record)
                          : !config_.startChampion.empty() ? Json(config_.startChampion)
                                                           : Json();
      answerWith(p::kArenaSuccess, "");
      answer[std::string(p::kReplyData)] =
          Json{{std::string(p::kArenaRecord), record},
               {std::string(p::kArenaScore),
                champion ? EncodeScore(champion->score, config_) : std::string(p::kArenaNoScore)}};
    } else if (isUpload) {
      // A body nested too deep is never parsed; it becomes a null value and fails the object test
      // below like any malformed text.
      const Json parsed =
          engine::JsonShapeWithin(body, kMaxBodyDepth, kMaxBodyMembers) ? Json::parse(body, nullptr, false) : Json();
      const auto record = parsed.is_object() ? parsed.find(std::string(p::kArenaRecord)) : parsed.end();
      const auto score = parsed.is_object() ? parsed.find(std::string(p::kArenaScore)) : parsed.end();
      std::optional<int64_t> decoded;
      if (parsed.is_object() && score != parsed.end() && score->is_string())
        decoded = DecodeScore(score->get<std::string>(), config_);
      if (!parsed.is_object() || record == parsed.end() || !record->is_string() ||
          record->get_ref<const std::string&>().size() > kMaxSaveText || !decoded) {
        answerWith(p::kArenaBadRequest, "上传需要记录与分数");
      } else if (const auto champion = store_.GetChampion(level); champion && *decoded <= champion->score) {
        // A tie keeps the champion: against 500 an upload of 500 is refused and 501 wins. On a
        // level without a champion any score that decodes is accepted.
        answerWith(p::kArenaRefused, "未能超过擂主的分数");
      } else {
        store_.SetChampion(level, record->get<std::string>(), *decoded);
        answerWith(p::kArenaSuccess, "");
      }
    } else {
      // The save comes from the user named in the settings, as the request itself names none. No
      // such user and an empty save are refused alike.
      const std::string uid = config_.downloadUser;
      const auto user = uid.empty() ? std::nullopt : store_.GetUser(uid);
      if (!user || user->saveText.empty()) {
        answerWith(p::kArenaRefused, "没有可下载的存档");
      } else {
        answerWith(p::kArenaSuccess, "");
        answer[std::string(p::kReplyData)] = user->saveText;
      }
    }
  }
  // The path is the client's: only its known beginning goes to the log.
  Log(isQuery || isUpload || isDownload ? path.substr(0, 64) : std::string("/arena?"),
      answer[std::string(p::kReplyCode)].get<std::string>());
  return answer.dump(-1, ' ', true);
}

}  // namespace server
