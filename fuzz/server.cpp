// The reference server's game requests: any body for any path, with the envelope's
// headers. The first byte picks the path, whether the harness signs the body the way the
// game does (so inputs reach the requests) and whether the body's first line is the time
// header; "$TOKEN" in a body becomes a live token.
// Every answer must be one JSON object with the five reply members and a signature that
// the game's check accepts, whatever came in.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "engine/Crypto.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"

namespace {

namespace p = protocol;
using Json = nlohmann::json;
using server::GameServer;

constexpr const char* kTime = "1767225600";

struct Peer {
  ~Peer() {
    server.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<GameServer> server;
  std::string token;
};

Peer& TheServer() {
  static Peer s;
  if (s.server) return s;
  s.dir = std::filesystem::temp_directory_path() / ("sect-fuzz-server-" + std::to_string(::getpid()));
  std::filesystem::remove_all(s.dir);
  std::filesystem::create_directories(s.dir);
  server::ServerConfig config;
  config.fixedClock = 1767225700;
  s.server = std::make_unique<GameServer>(config, s.dir);
  s.server->SetLog(nullptr);
  const std::string body = R"({"cfg0":"a","cfg1":"b","cfg2":"c"})";
  const Json reply = Json::parse(
      s.server->AnswerGame(p::kPathToken, std::string(p::kClientHeaderValue), kTime,
                           engine::crypto::Md5Hex(body + kTime + server::ServerConfig::kDefaultSigningText), body));
  s.token = reply["data"]["token"];
  return s;
}

constexpr std::array<std::string_view, 12> kPaths = {p::kPathServerList,   p::kPathStart,        p::kPathToken,
                                                     p::kPathAccountCheck, p::kPathUserFields,   p::kPathRegister,
                                                     p::kPathHeartbeat,    p::kPathRecordUpload, p::kPathRankScore,
                                                     p::kPathRankList,     p::kPathPendingList,  "nowhere"};

int FuzzServer(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Peer& peer = TheServer();
  const std::string_view path = kPaths[data[0] % kPaths.size()];
  const bool sign = (data[0] & 0x80) == 0;
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string time = kTime;
  if ((data[0] & 0x40) != 0) {
    const size_t nl = body.find('\n');
    time = body.substr(0, nl);
    body = nl == std::string::npos ? std::string() : body.substr(nl + 1);
  }
  for (size_t at = body.find("$TOKEN"); at != std::string::npos; at = body.find("$TOKEN", at + peer.token.size()))
    body.replace(at, 6, peer.token);
  const std::string signature =
      sign ? engine::crypto::Md5Hex(body + time + server::ServerConfig::kDefaultSigningText) : std::string(32, '0');
  const std::string answer = peer.server->AnswerGame(path, std::string(p::kClientHeaderValue), time, signature, body);

  const Json reply = Json::parse(answer, nullptr, false);
  FUZZ_CHECK(reply.is_object() && reply.size() == 5);
  FUZZ_CHECK(reply["code"].is_string() && reply["msg"].is_string() && reply["time"].is_number_integer());
  const Json& d = reply["data"];
  FUZZ_CHECK(d.is_object() || d.is_array() || d == "");
  const std::string code = reply["code"];
  if (code != p::kCodeSuccess && code != p::kCodeNotice)
    FUZZ_CHECK(d == "" && !reply["msg"].get<std::string>().empty());
  if (!sign) FUZZ_CHECK(code == p::kCodeBadSignature || code == p::kCodeMalformed);
  FUZZ_CHECK(reply["sign"] == GameServer::ReplySignature(d, std::to_string(reply["time"].get<int64_t>()),
                                                         server::ServerConfig::kDefaultSigningText));
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(server, FuzzServer)
