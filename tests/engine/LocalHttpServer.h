/*
 * Answers HTTP requests from a table of handlers keyed by method and path, all on one worker
 * thread, so a handler that waits holds up later connections. The constructor already binds and
 * listens, which makes Port and Url usable before Start. The table has no lock, so Route calls
 * belong before Start. The atomic stop flag is what the threads share while serving; the worker
 * looks at it between short polls, and Stop raises it and then joins.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 (port picked by the system) in its own thread, for
// tests of the web client. One connection at a time, "Connection: close" on every reply.
// (Debian's cpp-httplib is a compiled library that the test binaries do not link yet.)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

struct HttpRequestSeen {
  std::string method, path, body;
  std::map<std::string, std::string> headers;  // names lower-cased
  // Expects a lower-case name, as the keys are stored that way; an absent header and an empty one
  // both give an empty string.
  std::string Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? "" : it->second;
  }
};

// Content-Length and Connection are written by the server itself, so headers holds only what a
// test wants to add.
struct HttpReply {
  int status = 200;
  std::string body;
  std::map<std::string, std::string> headers;
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequestSeen&)>;

  LocalHttpServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back.
    addr.sin_port = 0;
    bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~LocalHttpServer() { Stop(); }

  // The match is exact and includes any query string: a route for "/a" does not answer "/a?x=1". A
  // second call with the same pair replaces the handler.
  void Route(const std::string& method, const std::string& path, Handler handler) {
    routes_[method + " " + path] = std::move(handler);
  }
  void Start() {
    thread_ = std::thread([this] { Serve(); });
  }
  bool Stopping() const { return stop_; }
  // Raises the stop flag only; handlers that wait can see it and return.
  void RequestStop() { stop_ = true; }
  // The order matters: the worker is joined before the socket closes, so Serve never polls a
  // closed descriptor. A second call finds nothing to join or close, which lets the destructor
  // follow an explicit Stop. Not for use inside a handler, where the thread would join itself;
  // RequestStop is for that.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listenFd_, nullptr, nullptr);
      if (fd < 0) continue;
      HandleConnection(fd);
      close(fd);
    }
  }

  // Reads with a short poll so a stop is noticed; gives up after about two seconds.
  bool ReadMore(int fd, std::string& buffer) {
    // 100 tries of 20 ms make the two seconds, counted afresh on each call.
    for (int tries = 0; tries < 100 && !stop_; ++tries) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char chunk[4096];
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer.append(chunk, static_cast<size_t>(n));
      return true;
    }
    return false;
  }

  void HandleConnection(int fd) {
    std::string data;
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!ReadMore(fd, data)) return;
    }
    HttpRequestSeen req;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
    // from 4.
    size_t s1 = requestLine.find(' '), s2 = requestLine.rfind(' ');
    req.method = requestLine.substr(0, s1);
    req.path = requestLine.substr(s1 + 1, s2 - s1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t e = head.find("\r\n", pos);
      if (e == std::string::npos) e = head.size();
      std::string line = head.substr(pos, e - pos);
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // The cast keeps bytes above 127 from reaching tolower as negative values, which is
        // undefined.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t v = line.find_first_not_of(' ', colon + 1);
        req.headers[name] = v == std::string::npos ? "" : line.substr(v);
      }
      pos = e + 2;
    }
    size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
    // The last read may have brought part of the body along with the headers; the loop below
    // fetches only the rest.
    req.body = data.substr(headerEnd + 4);
    while (req.body.size() < length) {
      if (!ReadMore(fd, req.body)) return;
    }
    auto it = routes_.find(req.method + " " + req.path);
    HttpReply reply = it == routes_.end() ? HttpReply{404, "", {}} : it->second(req);
    // A handler released by a stop gets no reply sent; the client just sees the connection close.
    if (stop_) return;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                      std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "\r\n" + reply.body;
    // Without MSG_NOSIGNAL a client that has already hung up would raise SIGPIPE and end the test
    // process.
    send(fd, out.data(), out.size(), MSG_NOSIGNAL);
  }

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::map<std::string, Handler> routes_;
};

}  // namespace testsupport
