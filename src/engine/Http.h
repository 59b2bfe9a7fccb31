#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/HttpCall.h"
#include "engine/HttpMessage.h"

namespace engine {

using HttpCallback = std::function<void(const HttpResponse&)>;

// The web client: libcurl's multi interface, polled by a frame service, so transfers
// never block a frame and every callback runs inside Engine::Step on the main thread.
// Every request has a timeout; nothing waits for a server forever. Only addresses of this
// machine are reached (see IsLoopbackUrl); a request for any other host is refused.
//
//   Http::Get().Post(url, body, {{"Content-Type", "application/json"}},
//                    [](const HttpResponse& r) { if (r.Ok()) ...; });
//   auto call = Http::Get().Send(request);      // or wait in a routine until call->Done()
class Http {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;
  static constexpr int kMaxTimeoutMs = 60000;
  // Larger replies are cut off as a failure rather than filling memory.
  static constexpr size_t kMaxResponseBytes = 32u << 20;

  static Http& Get();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts the request; the callback (if any) runs from a later Poll, never from here.
  std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCallback callback = {});
  std::shared_ptr<HttpCall> GetUrl(const std::string& url, HttpHeaders headers = {}, HttpCallback callback = {},
                                   int timeoutMs = 0);
  std::shared_ptr<HttpCall> Post(const std::string& url, std::string body, HttpHeaders headers = {},
                                 HttpCallback callback = {}, int timeoutMs = 0);

  // Whether the URL's host is this machine: 127.0.0.1, localhost or [::1].
  static bool IsLoopbackUrl(const std::string& url);

  // Drops a request; its callback never runs.
  void Cancel(const std::shared_ptr<HttpCall>& call);
  void CancelAll();
  size_t InFlight() const { return transfers_.size() + failed_.size(); }

  // Moves transfers on and delivers finished ones. Called by the frame service each frame.
  void Poll();
  // Waits at most maxMs for network activity (the headless loop and tests use it instead
  // of spinning); returns at once when nothing is in flight.
  void WaitForActivity(int maxMs);
  // Moves every transfer in flight on until all have finished or maxMs have passed; the
  // replies are delivered by the next Poll as usual. A scripted session waits so, to see
  // each reply in the same frame every time it replays.
  void AwaitTransfers(int maxMs);
  // One transfer at a time, the others waiting in the order sent: a server then sees the
  // requests of a replayed script in the same order every time.
  void SetOneAtATime(bool on);

  struct Transfer;  // one transfer in flight; internal

 private:
  Http();
  void Finish(std::unique_ptr<Transfer> transfer);

  void* multi_ = nullptr;  // CURLM*
  int serviceId_ = 0;
  int nextId_ = 1;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* handle
  std::vector<std::unique_ptr<Transfer>> failed_;         // settled without a transfer
  std::vector<std::shared_ptr<HttpCall>> delivering_;     // handed over in this Poll
};

}  // namespace engine
