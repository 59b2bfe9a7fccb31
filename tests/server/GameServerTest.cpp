// The reference server in-process on a free port with a fresh database: the signed
// envelope, the requests of a login and its uploads, refusals, the arena and reports.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/Crypto.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"

namespace {

namespace fs = std::filesystem;
namespace p = protocol;
using Json = nlohmann::json;
using server::GameServer;
using server::ServerConfig;

constexpr const char* kClientTime = "1767225600";

// A list nested n deep: [[...]].
std::string Deep(size_t n) { return std::string(n, '[') + std::string(n, ']'); }
std::string Repeat(const std::string& part, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += part;
  return out;
}

class GameServerTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sect-server-test-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    config.fixedClock = 1767225700;
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(dir);
  }

  void StartServer() {
    server = std::make_unique<GameServer>(config, dir);
    server->SetLog([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex);
      log.push_back(line);
    });
    port = server->Start(0);
    ASSERT_GT(port, 0);
  }

  // A game request as the game signs it, at the client's next second unless a time is
  // given (the same body at the same time is a replay); the reply's signature is checked.
  Json Call(std::string_view path, const std::string& body, const std::string& signing = "",
            const std::string& at = "") {
    httplib::Client client("127.0.0.1", port);
    const std::string key = signing.empty() ? config.signingText : signing;
    const std::string time = at.empty() ? std::to_string(clientTime++) : at;
    httplib::Headers headers = {{std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
                                {std::string(p::kTimeHeader), time},
                                {std::string(p::kSignHeader), engine::crypto::Md5Hex(body + time + key)}};
    auto res = client.Post(std::string(p::kGameBase) + std::string(path), headers, body, "application/json");
    EXPECT_TRUE(res);
    if (!res) return Json();
    EXPECT_EQ(res->status, 200);
    Json reply = Json::parse(res->body, nullptr, false);
    EXPECT_TRUE(reply.is_object()) << res->body;
    CheckReply(reply);
    return reply;
  }
  Json Call(std::string_view path, const Json& body, const std::string& at = "") {
    return Call(path, body.dump(-1, ' ', true), "", at);
  }

  // What the game's reply check does, written out on its own.
  void CheckReply(const Json& reply) {
    ASSERT_TRUE(reply.contains("data") && reply.contains("time") && reply.contains("sign") && reply.contains("code") &&
                reply.contains("msg"));
    const std::string time = std::to_string(reply["time"].get<int64_t>());
    const Json& data = reply["data"];
    std::string expected;
    if (data.is_string()) {
      ASSERT_EQ(data, "");
      expected = engine::crypto::Md5Hex(time + config.signingText);
    } else {
      ASSERT_TRUE(data.is_object() || data.is_array());
      expected = engine::crypto::Md5Hex(data.dump() + time + config.signingText);  // UTF-8, nothing escaped
    }
    EXPECT_EQ(reply["sign"], expected);
  }

  std::string Token(const std::string& device = "dev") {
    const Json r = Call(p::kPathToken, Json{{"cfg0", "ch"}, {"cfg1", device}, {"cfg2", ""}});
    return r["data"]["token"].get<std::string>();
  }
  std::string Login(const std::string& token, const std::string& name = "Hero") {
    Call(p::kPathAccountCheck, Json{{"token", token}, {"serverId", "1"}});
    return Call(p::kPathRegister, Json{{"name", name}, {"level", 0}, {"token", token}})["data"]["uid"];
  }
  Json Upload(const std::string& token, const std::string& count, const std::string& copy) {
    return Call(p::kPathRecordUpload, Json{{"level", 0}, {"saveCount", count}, {"save", copy}, {"token", token}});
  }

  httplib::Result Arena(const std::string& method, const std::string& path, const std::string& body = "",
                        const std::string& token = ServerConfig::kDefaultArenaToken) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers = {{std::string(p::kAuthHeader), std::string(p::kAuthPrefix) + token}};
    return method == "GET" ? client.Get(path, headers) : client.Post(path, headers, body, "application/json");
  }
  static Json Body(const httplib::Result& r) { return r ? Json::parse(r->body, nullptr, false) : Json(); }

  fs::path dir;
  ServerConfig config;
  std::unique_ptr<GameServer> server;
  int port = 0;
  int64_t clientTime = std::stoll(kClientTime);
  std::mutex logMutex;
  std::vector<std::string> log;
};

TEST_F(GameServerTest, ALoginRegistersOnceAndFindsTheUserAgain) {
  StartServer();
  const Json list = Call(p::kPathServerList, std::string());
  ASSERT_EQ(list["code"], "0");
  ASSERT_EQ(list["data"].size(), 1u);
  EXPECT_EQ(list["data"][0]["sid"], "1");
  EXPECT_TRUE(Call(p::kPathStart, Json{{"app", "sect"}, {"ver", "1"}})["data"].is_object());

  const std::string token = Token();
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(Token(), token);  // one account per configuration triple
  EXPECT_NE(Token("other"), token);
  const Json check = Call(p::kPathAccountCheck, Json{{"token", token}, {"serverId", "1"}});
  EXPECT_EQ(check["data"]["uid"], "");
  EXPECT_EQ(check["data"]["fx"], 0);

  const Json reg = Json{{"name", "Hero é"}, {"level", 0}, {"token", token}};
  const std::string uid = Call(p::kPathRegister, reg)["data"]["uid"];
  EXPECT_FALSE(uid.empty());
  EXPECT_EQ(Call(p::kPathRegister, reg)["data"]["uid"], uid);  // a retry
  EXPECT_EQ(Call(p::kPathAccountCheck, Json{{"token", token}, {"serverId", "1"}})["data"]["uid"], uid);
  const Json hb = Call(p::kPathHeartbeat, Json{{"token", token}, {"level", 7}});
  EXPECT_EQ(hb["data"]["mail"], 0);
  const Json pending = Call(p::kPathPendingList, Json{{"token", token}});
  EXPECT_EQ(pending["data"]["pending"], Json::array());
}

TEST_F(GameServerTest, UploadsKeepTheNewestCopyAndTheProfileShowsIt) {
  StartServer();
  const std::string token = Token();
  const std::string uid = Login(token);
  EXPECT_EQ(Upload(token, "5", "copy-5")["code"], "0");
  const Json lower = Upload(token, "4", "copy-4");
  EXPECT_EQ(lower["code"], std::string(p::kCodeNotice));
  EXPECT_FALSE(lower["msg"].get<std::string>().empty());
  EXPECT_EQ(Upload(token, "5", "copy-5b")["code"], "0");  // an equal counter is stored
  // Without a copy only the level changes; level 0 changes nothing.
  Call(p::kPathRecordUpload, Json{{"level", 12}, {"saveCount", "9"}, {"token", token}});
  Call(p::kPathRecordUpload, Json{{"level", 0}, {"saveCount", "9"}, {"token", token}});

  Json fields = Json{{"token", token}, {"fields", {"uid", "name", "level", "avatar", "saveCount", "save", "grade"}}};
  const Json own = Call(p::kPathUserFields, fields)["data"];
  EXPECT_EQ(own["uid"], uid);
  EXPECT_EQ(own["save"], "copy-5b");
  EXPECT_EQ(own["saveCount"], 5);
  EXPECT_EQ(own["level"], 12);

  const std::string other = Token("second");
  Login(other, "Other");
  const Json theirs = Call(p::kPathUserFields, Json{{"uid", uid}, {"token", other}, {"fields", {"save", "grade"}}});
  EXPECT_EQ(theirs["data"]["save"], "copy-5b");
  EXPECT_EQ(Call(p::kPathUserFields, Json{{"uid", "nobody"}, {"token", other}})["data"]["save"], "");
}

TEST_F(GameServerTest, TheRankingListsTheBestFiftyAndTheOwnRank) {
  StartServer();
  std::string mine;
  for (int i = 0; i < 55; ++i) {
    const std::string token = Token("d" + std::to_string(i));
    Login(token, "P" + std::to_string(i));
    Call(p::kPathRankScore, Json{{"token", token}, {"kind", 1}, {"value", i * 10}});
    if (i == 20) mine = token;
  }
  const Json list = Call(p::kPathRankList, Json{{"token", mine}, {"kind", 1}})["data"];
  ASSERT_EQ(list["rankList"].size(), 50u);
  EXPECT_EQ(list["rankList"][0]["value"], 540);
  EXPECT_EQ(list["rankList"][0]["name"], "P54");
  EXPECT_EQ(list["myRank"], 35);
  EXPECT_EQ(list["myScore"], 200);
  EXPECT_EQ(Call(p::kPathRankList, Json{{"token", mine}, {"kind", 2}})["data"]["myRank"], 0);
}

TEST_F(GameServerTest, BadRequestsGetAnotherCodeAndStoreNothing) {
  StartServer();
  const std::string token = Token();
  Login(token);
  Upload(token, "3", "kept");
  const std::string upload = Json{{"level", 0}, {"saveCount", "9"}, {"save", "evil"}, {"token", token}}.dump();
  httplib::Client client("127.0.0.1", port);

  struct Case {
    const char* what;
    std::string body;
    std::string signedBody;
    std::string signing;
  };
  const std::vector<Case> cases = {
      {"bad signature", upload, upload, "wrong-signing-text"},
      {"tampered body", upload, Json{{"level", 0}, {"saveCount", "9"}, {"token", token}}.dump(), ""},
      {"unknown token", Json{{"saveCount", "9"}, {"save", "evil"}, {"token", "nope"}}.dump(), "", ""},
      {"not an object", "[1,2]", "", ""},
      {"counter not a number", Json{{"saveCount", "9x"}, {"save", "evil"}, {"token", token}}.dump(), "", ""},
      {"counter past 64 bits", Json{{"saveCount", "99999999999999999999"}, {"save", "evil"}, {"token", token}}.dump(),
       "", ""},
      {"name too long", Json{{"name", std::string(300, 'n')}, {"token", token}}.dump(), "", ""},
      // Refused before a tree is built: a body of brackets costs many times its size parsed.
      {"nested too deep", R"({"saveCount":"9","save":"evil","token":")" + token + R"(","x":)" + Deep(16) + "}", "", ""},
      {"too many members",
       R"({"saveCount":"9","save":"evil","token":")" + token + R"(","x":[0)" + Repeat(",0", 4100) + "]}", "", ""},
      {"six MiB of brackets", Deep((GameServer::kMaxBody - 16) / 2), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string signedBody = c.signedBody.empty() ? c.body : c.signedBody;
    const std::string key = c.signing.empty() ? config.signingText : c.signing;
    httplib::Headers headers = {{std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
                                {std::string(p::kTimeHeader), kClientTime},
                                {std::string(p::kSignHeader), engine::crypto::Md5Hex(signedBody + kClientTime + key)}};
    const std::string path = std::string(c.what) == std::string("name too long") ? "register" : "upload";
    auto res = client.Post(std::string(p::kGameBase) + path, headers, c.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const Json reply = Json::parse(res->body);
    CheckReply(reply);
    EXPECT_NE(reply["code"], "0");
    EXPECT_NE(reply["code"], std::string(p::kCodeNotice));
    EXPECT_NE(reply["code"], std::string(p::kCodeFatal));
    EXPECT_EQ(reply["data"], "");
    EXPECT_FALSE(reply["msg"].get<std::string>().empty());
  }
  // A time header past 64 bits is refused like a missing one.
  const std::string hugeTime = "9999999999999999999";
  auto huge =
      client.Post(std::string(p::kGameBase) + "upload",
                  {{std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
                   {std::string(p::kTimeHeader), hugeTime},
                   {std::string(p::kSignHeader), engine::crypto::Md5Hex(upload + hugeTime + config.signingText)}},
                  upload, "application/json");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 200);
  EXPECT_EQ(Json::parse(huge->body)["code"], std::string(p::kCodeMalformed));
  auto missing = client.Post(std::string(p::kGameBase) + "upload", upload, "application/json");
  ASSERT_TRUE(missing);
  EXPECT_NE(Json::parse(missing->body)["code"], "0");
  EXPECT_EQ(Call(p::kPathUserFields, Json{{"token", token}, {"fields", {"save", "saveCount"}}})["data"]["save"],
            "kept");
}

TEST_F(GameServerTest, ASignedRequestIsTakenOnce) {
  for (const int64_t window : {int64_t{0}, int64_t{200}}) {
    SCOPED_TRACE(window == 0 ? "any time (the default)" : "within a time window");
    config.timeWindow = window;
    server.reset();
    fs::remove_all(dir);
    fs::create_directories(dir);
    StartServer();
    const std::string token = Token();
    Login(token);
    const Json low = Json{{"token", token}, {"kind", 1}, {"value", 100}};
    const std::string sent = std::to_string(clientTime);
    EXPECT_EQ(Call(p::kPathRankScore, low, sent)["code"], "0");
    EXPECT_EQ(Call(p::kPathRankScore, Json{{"token", token}, {"kind", 1}, {"value", 900}})["code"], "0");
    // The old score sent again, signature and all, lowers nothing.
    const Json replay = Call(p::kPathRankScore, low, sent);
    EXPECT_EQ(replay["code"], std::string(p::kCodeBadSignature));
    EXPECT_FALSE(replay["msg"].get<std::string>().empty());
    EXPECT_EQ(Call(p::kPathRankList, Json{{"token", token}, {"kind", 1}})["data"]["myScore"], 900);
    // The same body at another time has another signature: a new request.
    EXPECT_EQ(Call(p::kPathRankScore, low)["code"], "0");
    // Open requests change no account, and many clients send the same empty body.
    EXPECT_EQ(Call(p::kPathServerList, std::string(), "", sent)["code"], "0");
    EXPECT_EQ(Call(p::kPathServerList, std::string(), "", sent)["code"], "0");
  }
}

// A connection that has sent part of a request and then nothing.
class StalledClient {
 public:
  explicit StalledClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    const std::string part = "POST /game/sl HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Sect";
    if (connected_)
      connected_ = ::send(fd_, part.data(), part.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(part.size());
  }
  ~StalledClient() { ::close(fd_); }
  StalledClient(const StalledClient&) = delete;
  StalledClient& operator=(const StalledClient&) = delete;
  bool Connected() const { return connected_; }
  bool Send(const std::string& part) {
    return ::send(fd_, part.data(), part.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(part.size());
  }
  // Whether the server has shut the connection: a read that does not wait gives its end.
  bool PeerClosed() {
    char byte = 0;
    const ssize_t got = ::recv(fd_, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

TEST_F(GameServerTest, FiftyStalledConnectionsLeaveOrdinaryRequestsAnswered) {
  StartServer();
  std::vector<std::unique_ptr<StalledClient>> stalled;
  for (int i = 0; i < 50; ++i) {
    stalled.push_back(std::make_unique<StalledClient>(port));
    ASSERT_TRUE(stalled.back()->Connected());
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Call(p::kPathServerList, std::string())["code"], "0");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(GameServerTest, HeadersSentAByteAtATimeLoseTheirConnectionAtTheBound) {
  config.headerSeconds = 1;
  StartServer();
  StalledClient slow(port);
  ASSERT_TRUE(slow.Connected());
  // A byte every 200 ms: each read comes well within the read timeout, yet the headers
  // never end. Without a bound on their whole time the connection would stay.
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  while (!closed && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    closed = !slow.Send("x") || slow.PeerClosed();
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  // Headers that come at once are answered as ever, on a kept-alive connection too, where
  // the wait for the next request counts from the last reply.
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  const std::string time = kClientTime;
  const httplib::Headers headers = {{std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
                                    {std::string(p::kTimeHeader), time},
                                    {std::string(p::kSignHeader), engine::crypto::Md5Hex(time + config.signingText)}};
  for (int i = 0; i < 4; ++i) {
    const auto res =
        client.Post(std::string(p::kGameBase) + std::string(p::kPathServerList), headers, "", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body, nullptr, false).value("code", ""), "0");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
}

TEST_F(GameServerTest, AKeptAliveConnectionIsAnsweredWithoutWaitingForAnAcknowledgement) {
  StartServer();
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  // Each request at its own second: the same one again would be refused as a replay.
  auto headers = [&] {
    const std::string time = std::to_string(clientTime++);
    return httplib::Headers{{std::string(p::kClientHeader), std::string(p::kClientHeaderValue)},
                            {std::string(p::kTimeHeader), time},
                            {std::string(p::kSignHeader), engine::crypto::Md5Hex(time + config.signingText)}};
  };
  auto listed = [&] {
    auto res = client.Post(std::string(p::kGameBase) + std::string(p::kPathServerList), headers(), "", "text/plain");
    return res && Json::parse(res->body, nullptr, false).value("code", "") == "0";
  };
  ASSERT_TRUE(listed());
  // Each reply held back for the client's delayed acknowledgement would take some 40 ms.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(listed());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(GameServerTest, TheArenaKeepsTheBestChampionPerLevel) {
  config.downloadUser = "100001";
  StartServer();
  const std::string level = std::string(p::kArenaQueryBase) + "30";
  // Before any win a level's champion is the starting one, with no score to beat.
  const Json starting = Body(Arena("GET", level));
  EXPECT_EQ(starting["code"], "200");
  EXPECT_EQ(starting["data"]["record"], ServerConfig::kDefaultStartChampion);
  EXPECT_EQ(starting["data"]["score"], "none");

  auto upload = [&](const std::string& record, int64_t score, std::string_view base = p::kArenaUploadBase) {
    return Body(Arena("POST", std::string(base) + "30",
                      Json{{"record", record}, {"score", GameServer::EncodeScore(score, config)}}.dump()));
  };
  EXPECT_EQ(upload("first", 6000)["code"], "200");
  EXPECT_EQ(upload("second", 7000, p::kArenaUploadFallback)["code"], "200");
  const Json lower = upload("third", 6500);
  EXPECT_NE(lower["code"], "200");
  EXPECT_FALSE(lower["msg"].get<std::string>().empty());
  const Json champion = Body(Arena("GET", std::string(p::kArenaQueryFallback) + "30"));
  EXPECT_EQ(champion["data"]["record"], "second");
  EXPECT_EQ(GameServer::DecodeScore(champion["data"]["score"], config), 7000);
  EXPECT_EQ(Body(Arena("GET", std::string(p::kArenaQueryBase) + "31"))["data"]["record"],
            ServerConfig::kDefaultStartChampion);

  EXPECT_NE(Body(Arena("GET", level, "", "wrong"))["code"], "200");
  EXPECT_NE(Body(Arena("POST", std::string(p::kArenaUploadBase) + "30", "{}", "wrong"))["code"], "200");
  EXPECT_NE(Body(Arena("GET", std::string(p::kArenaDownload)))["code"], "200");  // no copy yet
  const std::string token = Token();
  ASSERT_EQ(Login(token), "100001");
  Upload(token, "2", "the copy");
  const Json download = Body(Arena("GET", std::string(p::kArenaDownloadFallback)));
  EXPECT_EQ(download["code"], "200");
  EXPECT_EQ(download["data"], "the copy");
}

TEST_F(GameServerTest, ScoresSurviveTheirEncodingAndOnlyScoresDecode) {
  for (int64_t score : {int64_t{0}, int64_t{5000}, int64_t{89001}, int64_t{1234567890123}})
    EXPECT_EQ(GameServer::DecodeScore(GameServer::EncodeScore(score, config), config), score);
  for (const char* bad : {"", "12", "-q", "qq!", "wwwwwwwwwwwwwwwwwwwwwwww"})
    EXPECT_FALSE(GameServer::DecodeScore(bad, config)) << bad;
}

TEST_F(GameServerTest, ADownloadWithoutADownloadUserIsRefused) {
  StartServer();
  const std::string token = Token();
  Login(token);
  Upload(token, "2", "the copy");
  EXPECT_NE(Body(Arena("GET", std::string(p::kArenaDownload)))["code"], "200");
}

TEST_F(GameServerTest, ReportsAreKeptAndLogsHoldNoSecret) {
  StartServer();
  httplib::Client client("127.0.0.1", port);
  for (int i = 0; i < 105; ++i)
    client.Post(std::string(p::kReportBase) + std::to_string(i), "{\"k\":1}", "application/json");
  const auto reports = server->Reports();
  ASSERT_EQ(reports.size(), 100u);
  EXPECT_EQ(reports.back().path, std::string(p::kReportBase) + "104");

  const std::string token = Token();
  Login(token);
  Upload(token, "2", "secret-save-text");
  Arena("GET", std::string(p::kArenaQueryBase) + "1");
  std::lock_guard<std::mutex> lock(logMutex);
  ASSERT_FALSE(log.empty());
  for (const std::string& line : log) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-save-text"), std::string::npos) << line;
    EXPECT_EQ(line.find(config.signingText), std::string::npos) << line;
    EXPECT_EQ(line.find(config.arenaToken), std::string::npos) << line;
  }
}

TEST_F(GameServerTest, SettingsComeFromTheFileAndARerunKeepsTheDatabase) {
  std::ofstream(dir / ServerConfig::kFileName)
      << R"({"signingText":"from-file","startNotice":"Hello","startChampion":"","testPendingNonEmpty":true})";
  std::string error;
  config = ServerConfig::Load(dir, error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(config.signingText, "from-file");
  EXPECT_EQ(config.arenaToken, ServerConfig::kDefaultArenaToken);
  config.fixedClock = 1767225700;
  StartServer();
  EXPECT_EQ(Call(p::kPathStart, Json{{"app", "sect"}})["data"]["notice"], "Hello");
  const Json noChampion = Body(Arena("GET", std::string(p::kArenaQueryBase) + "1"));
  EXPECT_EQ(noChampion["code"], "200");
  EXPECT_TRUE(noChampion["data"]["record"].is_null());
  const std::string token = Token();
  const std::string uid = Login(token);
  EXPECT_EQ(Call(p::kPathPendingList, Json{{"token", token}})["data"]["pending"].size(), 1u);
  server.reset();
  StartServer();
  EXPECT_EQ(Call(p::kPathAccountCheck, Json{{"token", token}, {"serverId", "1"}})["data"]["uid"], uid);

  std::ofstream(dir / ServerConfig::kFileName) << R"({"signingText":5})";
  ServerConfig::Load(dir, error);
  EXPECT_FALSE(error.empty());
}

}  // namespace
