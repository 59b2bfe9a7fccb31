#pragma once

// A cpp-httplib server on 127.0.0.1 (port picked by the system) in its own thread, for
// tests of the web client. Routes answer with a status, a body and extra headers.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

struct HttpRequestSeen {
  std::string method, path, body;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? "" : it->second;
  }
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequestSeen&)>;

  LocalHttpServer() {
    // One request per connection, so stopping never waits out a kept-alive socket.
    server_.set_keep_alive_max_count(1);
    server_.set_read_timeout(1, 0);
    port_ = server_.bind_to_any_port("127.0.0.1");
  }
  ~LocalHttpServer() { Stop(); }

  void Route(const std::string& method, const std::string& path, Handler handler) {
    auto adapter = [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
      HttpRequestSeen seen;
      seen.method = in.method;
      seen.path = in.path;
      seen.body = in.body;
      for (const auto& [name, value] : in.headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        seen.headers[lower] = value;
      }
      HttpReply reply = handler(seen);
      out.status = reply.status;
      for (const auto& [name, value] : reply.headers) out.set_header(name, value);
      out.set_content(reply.body, "text/plain");
    };
    if (method == "GET") {
      server_.Get(path, adapter);
    } else if (method == "POST") {
      server_.Post(path, adapter);
    } else if (method == "PUT") {
      server_.Put(path, adapter);
    } else if (method == "DELETE") {
      server_.Delete(path, adapter);
    }
  }
  void Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bounded: the listener is up within a few milliseconds.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  bool Stopping() const { return stop_; }
  // Raises the stop flag only; handlers that wait can see it and return.
  void RequestStop() { stop_ = true; }
  void Stop() {
    stop_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
