// The reference server's arena: any method, path and body, with the right token or not.
// The first byte picks the request kind, the token and whether the path's level is the
// body's first line (else the byte's own number); the rest is the body.
// Every answer must be one JSON object with a known code and a message; a refused token
// is refused before anything else; an accepted upload is the level's champion at once.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"

namespace {

namespace p = protocol;
using Json = nlohmann::json;
using server::GameServer;

struct Peer {
  ~Peer() {
    server.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<GameServer> server;
};

Peer& TheServer() {
  static Peer s;
  if (s.server) return s;
  s.dir = std::filesystem::temp_directory_path() / ("sect-fuzz-arena-" + std::to_string(::getpid()));
  std::filesystem::remove_all(s.dir);
  std::filesystem::create_directories(s.dir);
  server::ServerConfig config;
  config.fixedClock = 1767225700;
  s.server = std::make_unique<GameServer>(config, s.dir);
  s.server->SetLog(nullptr);
  return s;
}

struct Kind {
  const char* method;
  std::string_view base;
  bool levelled;
};
constexpr std::array<Kind, 8> kKinds = {{
    {"GET", p::kArenaQueryBase, true},
    {"GET", p::kArenaQueryFallback, true},
    {"POST", p::kArenaUploadBase, true},
    {"POST", p::kArenaUploadFallback, true},
    {"GET", p::kArenaDownload, false},
    {"GET", p::kArenaDownloadFallback, false},
    {"POST", p::kArenaDownload, false},
    {"GET", "/arena/elsewhere/", true},
}};

int FuzzArena(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Peer& peer = TheServer();
  const Kind& kind = kKinds[data[0] % kKinds.size()];
  const bool goodToken = (data[0] & 0x80) == 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string path(kind.base);
  if (kind.levelled) {
    if ((data[0] & 0x40) != 0) {
      const size_t nl = body.find('\n');
      path += body.substr(0, nl);
      body = nl == std::string::npos ? std::string() : body.substr(nl + 1);
    } else {
      path += std::to_string((data[0] >> 3) & 7);
    }
  }
  const std::string auth = std::string(p::kAuthPrefix) + (goodToken ? server::ServerConfig::kDefaultArenaToken : "x");
  const Json reply = Json::parse(peer.server->AnswerArena(kind.method, path, auth, body), nullptr, false);

  FUZZ_CHECK(reply.is_object() && reply.contains("code") && reply.contains("msg"));
  FUZZ_CHECK(reply["code"].is_string() && reply["msg"].is_string());
  const std::string code = reply["code"];
  FUZZ_CHECK(code == p::kArenaSuccess || code == p::kArenaRefused || code == p::kArenaBadRequest ||
             code == p::kArenaUnauthorised);
  if (code != p::kArenaSuccess) FUZZ_CHECK(!reply["msg"].get<std::string>().empty() && !reply.contains("data"));
  if (!goodToken) FUZZ_CHECK(code == p::kArenaUnauthorised || code == p::kArenaBadRequest);
  if (code == p::kArenaSuccess && std::string_view(kind.method) == "POST") {
    // The upload's score is now the champion's.
    std::string query(p::kArenaQueryBase);
    query += path.substr(kind.base.size());
    const Json champion = Json::parse(peer.server->AnswerArena("GET", query, auth, ""), nullptr, false);
    const Json upload = Json::parse(body, nullptr, false);
    FUZZ_CHECK(champion.is_object() && champion["code"] == p::kArenaSuccess);
    FUZZ_CHECK(champion["data"]["score"] == upload["score"] && champion["data"]["record"] == upload["record"]);
  }
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(arena, FuzzArena)
