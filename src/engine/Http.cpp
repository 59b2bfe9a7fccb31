/*
 * Runs web requests over one curl multi handle and hands back their replies from Poll. Send either
 * starts a curl transfer, kept in transfers_ under its easy handle, or settles the request on the
 * spot into failed_, which holds refusals and data-file replies alike. Poll gathers both kinds
 * into one list and passes each to Finish, which fills the shared HttpCall and runs the callback.
 * The cancelled flag on the call decides whether Finish still delivers.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string_view>

#include "engine/Device.h"
#include "engine/Engine.h"

namespace engine {

struct Http::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<HttpCall> call;
  HttpCallback callback;
  HttpResponse response;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first because it still refers to the header list, which curl does not copy.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Http::Transfer*>(user);
  size_t n = size * count;
  if (t->response.body.size() + n > Http::kMaxResponseBytes) {
    // Taking fewer bytes than given makes curl end with a write error; this flag lets Poll report
    // the real cause instead.
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Http::Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    t->response.headers.clear();  // a new response (after 100 Continue): start over
    return n;
  }
  // Lines without a name before a colon, such as the blank one that ends the headers, are skipped.
  // "Content-Type: text/html" becomes the pair "Content-Type" and "text/html".
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0) {
    t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return n;
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsNoCase(key, name)) return value;
  }
  return "";
}

Http& Http::Get() {
  static Http http;
  return http;
}

Http::Http() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  serviceId_ = Engine::Get().AddFrameService([this] { Poll(); });
}

Http::~Http() {
  // Easy handles must leave the multi handle before it is cleaned up.
  CancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  // The engine is a function-local static made before this one, so it is still alive.
  Engine::Get().RemoveFrameService(serviceId_);
}

std::shared_ptr<HttpCall> Http::Send(HttpRequest request, HttpCallback callback) {
  auto t = std::make_unique<Transfer>();
  t->call = std::make_shared<HttpCall>();
  t->call->id_ = nextId_++;
  t->callback = std::move(callback);
  // Kept apart from t, which is moved into a list before the call is returned.
  std::shared_ptr<HttpCall> call = t->call;

  // Settles the request without a transfer: the caller still gets a call, and the error arrives
  // with the next Poll. t is empty afterwards, so a use of this has to return at once.
  auto refuse = [&](const std::string& why) {
    t->response.error = why;
    failed_.push_back(std::move(t));
    return call;
  };
  constexpr std::string_view kFileScheme = "file://";
  if (request.url.compare(0, kFileScheme.size(), kFileScheme) == 0) {
    if (!request.allowDataFile) return refuse("local files are not web addresses");
    std::string path = request.url.substr(kFileScheme.size());
    // An empty DataPath is treated like a missing file, and ReadText is not tried.
    std::optional<std::string> text =
        Device::Get().DataPath(path).empty() ? std::nullopt : Device::Get().ReadText(path);
    if (!text) return refuse("no such file in the data folder");
    t->response.status = 200;
    t->response.body = std::move(*text);
    failed_.push_back(std::move(t));  // delivered at the next Poll like any reply
    return call;
  }
  bool post = request.method == "POST";
  if (!post && request.method != "GET") return refuse("unsupported method");
  if (!IsLoopbackUrl(request.url)) return refuse("only addresses of this machine are reached");
  if (!multi_) return refuse("web client unavailable");
  t->easy = curl_easy_init();
  if (!t->easy) return refuse("web client unavailable");

  // 0 becomes 10000 ms, 2500 stays as it is, and 90000 is cut to 60000.
  int timeout = request.timeoutMs > 0 ? std::min(request.timeoutMs, kMaxTimeoutMs) : kDefaultTimeoutMs;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  // Only web addresses: a text from outside can never make this read a file or another service.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // CURLOPT_FOLLOWLOCATION is left at its default, off, so a redirect comes back as its own 3xx
  // reply and is not followed.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, since signals affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  // The Transfer lives on the heap, so this pointer and errorText stay valid when the unique_ptr
  // moves into transfers_.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  if (post) {
    // The size comes before COPYPOSTFIELDS, which uses it to know how much to copy; without it a
    // body would end at its first zero byte. The copy is needed because request is gone once Send
    // returns.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  for (const auto& [name, value] : request.headers) {
    // Header lines cannot be split by outside text.
    if (name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      return refuse("bad header");
    }
    // In curl's syntax "Name;" sends a header with an empty value, whereas "Name:" would remove
    // the header.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  // No 100-continue round trip for posts.
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("web client unavailable");
  // Keyed by the easy handle because that is what curl's completion messages carry.
  transfers_[e] = std::move(t);
  return call;
}

bool Http::IsLoopbackUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool loopback = false;
  char* host = nullptr;
  // The same parser that the transfer uses, so the host checked is the host reached.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
    const std::string_view h(host);
    loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
  }
  curl_free(host);
  curl_url_cleanup(parsed);
  return loopback;
}

std::shared_ptr<HttpCall> Http::GetUrl(const std::string& url, HttpHeaders headers, HttpCallback callback,
                                       int timeoutMs) {
  HttpRequest r;
  r.url = url;
  r.headers = std::move(headers);
  r.timeoutMs = timeoutMs;
  return Send(std::move(r), std::move(callback));
}

std::shared_ptr<HttpCall> Http::Post(const std::string& url, std::string body, HttpHeaders headers,
                                     HttpCallback callback, int timeoutMs) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.body = std::move(body);
  r.headers = std::move(headers);
  r.timeoutMs = timeoutMs;
  return Send(std::move(r), std::move(callback));
}

void Http::Cancel(const std::shared_ptr<HttpCall>& call) {
  // A delivered call stays done and is not marked cancelled.
  if (!call || call->done_) return;
  // Also covers a call already finished in this Poll but not yet delivered.
  call->cancelled_ = true;
  for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
    if (it->second->call == call) {
      // Removed before the erase, whose Transfer destructor cleans up the easy handle.
      curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
      call->cancelled_ = true;
      transfers_.erase(it);
      return;
    }
  }
  for (auto it = failed_.begin(); it != failed_.end(); ++it) {
    if ((*it)->call == call) {
      call->cancelled_ = true;
      failed_.erase(it);
      return;
    }
  }
}

void Http::CancelAll() {
  for (auto& [easy, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    t->call->cancelled_ = true;
  }
  transfers_.clear();
  for (auto& t : failed_) t->call->cancelled_ = true;
  failed_.clear();
  // Settled in the Poll that is delivering now, but not yet handed over.
  for (auto& call : delivering_)
    if (!call->done_) call->cancelled_ = true;
}

void Http::Poll() {
  // Callbacks may call Send, which can add to failed_, so the settled ones move into a local list
  // and new ones wait for the next Poll.
  std::vector<std::unique_ptr<Transfer>> finished = std::move(failed_);
  failed_.clear();
  if (!transfers_.empty()) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = transfers_.find(msg->easy_handle);
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      // Copied now because curl invalidates msg once its handle is removed.
      CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, t->easy);
      // CURLE_OK means that a reply arrived; a 404 or 500 lands here too.
      if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        t->response.status = static_cast<int>(status);
      } else {
        // Drops any partial reply, so a failed transfer shows no status, headers or body.
        t->response.status = 0;
        t->response.body.clear();
        t->response.headers.clear();
        t->response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (t->tooLarge) {
          t->response.error = "response too large";
        } else {
          t->response.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
        }
      }
      finished.push_back(std::move(t));
    }
  }
  // Every transfer is settled before any callback runs, so a callback may send or cancel freely.
  delivering_.clear();
  for (auto& t : finished) delivering_.push_back(t->call);
  for (auto& t : finished) Finish(std::move(t));
  delivering_.clear();
}

// Delivers one settled call. The response and done_ are set before the callback, so it sees the
// call as finished. The local shared_ptr keeps the response alive if the callback drops the
// caller's last reference, and the curl handle is freed beforehand.
void Http::Finish(std::unique_ptr<Transfer> t) {
  if (t->call->cancelled_) return;
  t->call->response_ = std::move(t->response);
  t->call->done_ = true;
  HttpCallback callback = std::move(t->callback);
  std::shared_ptr<HttpCall> call = t->call;
  t.reset();
  if (callback) callback(call->response_);
}

void Http::SetOneAtATime(bool on) {
  CURLM* multi = static_cast<CURLM*>(multi_);
  // 0 is curl's value for no limit, so switching this off lifts the cap again.
  curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, on ? 1L : 0L);
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, on ? 1L : 0L);
}

void Http::AwaitTransfers(int maxMs) {
  if (transfers_.empty()) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  int running = 0;
  curl_multi_perform(multi, &running);
  // Only the network side moves here; completion messages stay in the multi handle until Poll
  // reads them. Waiting in slices of 10 ms keeps the deadline check frequent, and with maxMs 0 the
  // one perform above still runs.
  while (running > 0 && std::chrono::steady_clock::now() < until) {
    curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    curl_multi_perform(multi, &running);
  }
}

// Returns on the first activity or after maxMs, and leaves the delivery of replies to Poll.
void Http::WaitForActivity(int maxMs) {
  if (transfers_.empty() || maxMs <= 0) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, nullptr);
}

}  // namespace engine
