// The game's session against the reference server, in-process on a free port with a fresh
// database: a login's requests, uploads, rankings, refusals, another user's save, the
// arena and reports. Every reply must pass the session's own check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "OnlineFixture.h"
#include "engine/Http.h"
#include "online/OnlineKeys.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
namespace k = OnlineKeys;
namespace p = protocol;
using Json = nlohmann::ordered_json;

class ReferenceServerTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    dir = fs::temp_directory_path() / ("sect-online-test-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    StartServer();
    ServerSession::serverId = "1";
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(dir);
    OnlineFixture::TearDown();
  }

  void StartServer() {
    server = std::make_unique<server::GameServer>(config, dir);
    server->SetLog([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex);
      log.push_back(line);
    });
    port = server->Start(0);
    ASSERT_GT(port, 0);
    session->baseUrl = Base() + std::string(p::kGameBase);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

  // Runs a request of the session until its callback; the reply's data, or null for none.
  // A reply that failed the check would show a dialog and call nothing. Each is sent a
  // second after the last: the same request in the same second is refused as a replay.
  Json Call(const std::function<void(OnFinish)>& send) {
    engine::Device::Get().AdvanceManualClock(1);
    std::optional<Json> got;
    send([&got](const Json* data) { got = data ? *data : Json(); });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(ctl->tipLayout->IsSelectShowing()) << ctl->tipLayout->SelectText();
    return got.value_or(Json("no reply"));
  }

  // A raw game request: the reply's text, checked as the session checks it.
  ServerSession::CheckedReply Raw(const std::string& path, const std::string& body, const std::string& signature) {
    const std::string t = std::to_string(engine::Device::Get().UnixSeconds());
    std::optional<engine::HttpResponse> got;
    engine::Http::Get().Post(
        session->baseUrl + path, body,
        {{std::string(k::kClientHeader), std::string(k::kClientHeaderValue)},
         {std::string(k::kTimeHeader), t},
         {std::string(k::kSignHeader), signature.empty() ? ServerSession::RequestSignature(body, t) : signature}},
        [&got](const engine::HttpResponse& r) { got = r; });
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
    const auto reply = ServerSession::CheckReply(got ? got->body : "", 0);
    EXPECT_TRUE(reply.wellFormed && reply.signatureOk) << (got ? got->body : "");
    return reply;
  }

  // A plain arena request: status code, message and data.
  Json Arena(const std::string& method, const std::string& path, const std::string& body,
             const std::string& token = server::ServerConfig::kDefaultArenaToken) {
    std::optional<engine::HttpResponse> got;
    engine::HttpHeaders headers = {{std::string(k::kClientHeader), std::string(k::kClientHeaderValue)},
                                   {std::string(p::kAuthHeader), std::string(p::kAuthPrefix) + token}};
    auto done = [&got](const engine::HttpResponse& r) { got = r; };
    if (method == "GET") {
      engine::Http::Get().GetUrl(Base() + path, headers, done);
    } else {
      engine::Http::Get().Post(Base() + path, body, headers, done);
    }
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
    return Json::parse(got ? got->body : "", nullptr, false);
  }

  // A logged-in account with a user on server 1; its user id. The token reply goes on
  // through the login chain: the account check, then the registration of a fresh account.
  std::string LogIn(const std::string& config0) {
    session->configHead = config0;
    return Call([&](OnFinish f) { session->RequestAccountToken(config0, "b", "c", f); })["uid"];
  }

  fs::path dir;
  server::ServerConfig config;
  std::unique_ptr<server::GameServer> server;
  int port = 0;
  std::mutex logMutex;  // the server logs from its own threads
  std::vector<std::string> log;
};

TEST_F(ReferenceServerTest, ALoginsRequestsUploadsAndRankings) {
  const Json list = Call([&](OnFinish f) { session->RequestServerList(f); });
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["sid"], "1");
  // The whole chain: start, token, account check, and a fresh account registers.
  const Json registered = Call([&](OnFinish f) { session->StartLogin(f); });
  const std::string uid = registered["uid"];
  ASSERT_FALSE(uid.empty());
  EXPECT_EQ(session->userId, uid);
  EXPECT_FALSE(session->accountToken.empty());
  EXPECT_FALSE(session->hasFX);
  EXPECT_EQ(session->userName, "侠客");  // the platform word "desktop" stays out of a new name
  EXPECT_EQ(Call([&](OnFinish f) { session->RegisterUser("侠客", 3, f); })["uid"], uid);  // a retry
  // The account check of a known account goes on to its profile.
  EXPECT_EQ(Call([&](OnFinish f) { session->CheckAccount(f); })["uid"], uid);

  EXPECT_TRUE(Call([&](OnFinish f) { session->PostJsonRequest7(0, "5", "SAVE-五", f); }).is_object());
  Json profile = Call([&](OnFinish f) { session->RequestOwnProfile(f); });
  EXPECT_EQ(profile["uid"], uid);
  EXPECT_EQ(profile["name"], "侠客");
  EXPECT_EQ(profile["saveCount"], 5);
  EXPECT_EQ(profile["save"], "SAVE-五");

  // A lower counter: the notice as a tip, no callback, the copy kept.
  bool called = false;
  session->PostJsonRequest7(0, "3", "OLDER", [&](const Json*) { called = true; });
  ASSERT_TRUE(RunUntil([&] { return ctl->tipLayout->IsTipShowing(); }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(TipText().empty());
  ctl->tipLayout->Close(true);
  profile = Call([&](OnFinish f) { session->RequestOwnProfile(f); });
  EXPECT_EQ(profile["save"], "SAVE-五");
  EXPECT_EQ(profile["saveCount"], 5);

  Call([&](OnFinish f) { session->SendHeartbeat(9, f); });
  EXPECT_FALSE(session->hasEm);
  Call([&](OnFinish f) { session->PostRankScore(1, 140, f); });
  const Json ranks = Call([&](OnFinish f) { session->RequestRankList(1, f); });
  ASSERT_TRUE(ranks["rankList"].is_array());
  EXPECT_LE(ranks["rankList"].size(), 50u);
  EXPECT_EQ(ranks["myRank"], 1);
  EXPECT_EQ(ranks["myScore"], 140);
  EXPECT_EQ(ranks["rankList"][0]["uid"], uid);
  const Json pending = Call([&](OnFinish f) { session->QueryPendingList(f); });
  EXPECT_TRUE(pending["pending"].empty());

  // No log line holds the token or a save text.
  std::lock_guard<std::mutex> lock(logMutex);
  for (const auto& line : log) {
    EXPECT_EQ(line.find(session->accountToken), std::string::npos) << line;
    EXPECT_EQ(line.find("SAVE"), std::string::npos) << line;
  }
}

// Every kind of request the session has, sent as the game sends it, in the order of a
// login: each reaches a handler of the server and its reply passes the session's check, so
// a path, member key or signing rule that one side changes alone fails here.
TEST_F(ReferenceServerTest, EveryRequestKindTheSessionSendsIsAnsweredAndPassesItsCheck) {
  using K = ServerSession::RequestKind;
  struct Case {
    K kind;
    std::function<void(OnFinish)> send;
  };
  const Case cases[] = {
      {K::kServerList, [&](OnFinish f) { session->RequestServerList(f); }},
      {K::kStart, [&](OnFinish f) { session->StartLogin(f); }},
      {K::kToken, [&](OnFinish f) { session->RequestAccountToken("a", "b", "c", f); }},
      {K::kAccountCheck, [&](OnFinish f) { session->CheckAccount(f); }},
      {K::kRegister, [&](OnFinish f) { session->RegisterUser("侠客", 2, f); }},
      {K::kOwnProfile, [&](OnFinish f) { session->RequestOwnProfile(f); }},
      {K::kProgressUpload, [&](OnFinish f) { session->PostJsonRequest6(4, "1", f); }},
      {K::kSaveUpload, [&](OnFinish f) { session->PostJsonRequest7(0, "2", "SAVE-全", f); }},
      {K::kUserSave, [&](OnFinish f) { session->RequestUserSave(session->userId, f); }},
      {K::kHeartbeat, [&](OnFinish f) { session->SendHeartbeat(4, f); }},
      {K::kRankScore, [&](OnFinish f) { session->PostRankScore(1, 90, f); }},
      {K::kRankList, [&](OnFinish f) { session->RequestRankList(1, f); }},
      {K::kPendingList, [&](OnFinish f) { session->QueryPendingList(f); }},
  };
  std::set<int> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    session->sent.clear();
    EXPECT_NE(Call(c.send), Json("no reply"));
    EXPECT_TRUE(std::any_of(session->sent.begin(), session->sent.end(),
                            [&c](const ServerSession::Request& r) { return r.request == c.kind; }));
    covered.insert(c.kind);
  }
  for (int kind = K::kServerList; kind <= K::kPendingList; ++kind) EXPECT_TRUE(covered.count(kind)) << kind;
  EXPECT_FALSE(session->userId.empty());
}

TEST_F(ReferenceServerTest, RefusalsCarryAnotherCodeAndAMessageAndStoreNothing) {
  LogIn("a");
  Call([&](OnFinish f) { session->PostJsonRequest7(0, "5", "KEPT", f); });
  Json upload = Json::object();
  upload["level"] = 0;
  upload["saveCount"] = "9";
  upload["save"] = "CHANGED";
  upload["token"] = session->accountToken;
  const std::string body = ServerSession::BodyText(upload);
  const std::string path(k::kPathRecordUpload);
  std::string tampered = body;
  tampered.replace(tampered.find("CHANGED"), 7, "TAMPERD");
  const std::string t = std::to_string(engine::Device::Get().UnixSeconds());
  Json unknown = upload;
  unknown["token"] = "no-such-token";
  const ServerSession::CheckedReply replies[] = {
      Raw(path, body, std::string(32, '0')),                          // bad signature
      Raw(path, tampered, ServerSession::RequestSignature(body, t)),  // tampered body
      Raw(path, ServerSession::BodyText(unknown), ""),                // unknown token
      Raw("nowhere", body, ""),                                       // unknown request
  };
  for (const auto& r : replies) {
    EXPECT_NE(r.code, k::kCodeSuccess);
    EXPECT_NE(r.code, k::kCodeNotice);
    EXPECT_NE(r.code, k::kCodeFatal);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(r.data.has_value());  // the empty text
  }
  EXPECT_EQ(Call([&](OnFinish f) { session->RequestOwnProfile(f); })["save"], "KEPT");

  // The session itself, with the callback tag, hands the message on.
  std::optional<Json> message;
  session->StartRoutine(session->SendSignedRequest(
      session->baseUrl + "nowhere", Json{{"token", "x"}}, [&](const Json* m) { message = *m; },
      std::string(ServerSession::kCallbackTag)));
  ASSERT_TRUE(RunUntil([&] { return message.has_value(); }));
  EXPECT_TRUE(message->is_string() && !message->get<std::string>().empty());
}

TEST_F(ReferenceServerTest, AnotherUsersFieldsAreThatUsersSaveText) {
  const std::string first = LogIn("a");
  Call([&](OnFinish f) { session->PostJsonRequest7(0, "2", "FIRST-SAVE", f); });
  LogIn("other");
  const Json other = Call([&](OnFinish f) { session->RequestUserSave(first, f); });
  EXPECT_EQ(other["save"], "FIRST-SAVE");
  EXPECT_EQ(Call([&](OnFinish f) { session->RequestUserSave("nobody", f); })["save"], "");
}

TEST_F(ReferenceServerTest, TheArenaKeepsTheBestChampionAndTheDownloadNeedsItsUser) {
  const auto score = [this](int64_t s) { return server::GameServer::EncodeScore(s, config); };
  const std::string q = std::string(p::kArenaQueryBase) + "4";
  const std::string up = std::string(p::kArenaUploadBase) + "4";
  Json none = Arena("GET", q, "");
  EXPECT_EQ(none["code"], "200");
  EXPECT_EQ(none["data"]["score"], p::kArenaNoScore);
  EXPECT_EQ(Arena("POST", up, Json{{"record", "R1"}, {"score", score(300)}}.dump())["code"], "200");
  EXPECT_EQ(Arena("POST", up, Json{{"record", "R2"}, {"score", score(500)}}.dump())["code"], "200");
  const Json lower = Arena("POST", up, Json{{"record", "R3"}, {"score", score(400)}}.dump());
  EXPECT_NE(lower["code"], "200");
  EXPECT_FALSE(lower["msg"].get<std::string>().empty());
  const Json champion = Arena("GET", std::string(p::kArenaQueryFallback) + "4", "");
  EXPECT_EQ(champion["data"]["record"], "R2");
  EXPECT_EQ(champion["data"]["score"], score(500));
  EXPECT_EQ(Arena("GET", q, "", "wrong")["code"], p::kArenaUnauthorised);
  EXPECT_NE(Arena("GET", std::string(p::kArenaDownload), "")["code"], "200");  // no download user

  // A rerun on the same folder keeps the database; now with a download user.
  const std::string uid = LogIn("a");
  Call([&](OnFinish f) { session->PostJsonRequest7(0, "4", "THE-COPY", f); });
  server.reset();
  config.downloadUser = uid;
  StartServer();
  const Json download = Arena("GET", std::string(p::kArenaDownloadFallback), "");
  EXPECT_EQ(download["code"], "200");
  EXPECT_EQ(download["data"], "THE-COPY");
  EXPECT_EQ(Arena("GET", q, "")["data"]["record"], "R2");

  std::optional<engine::HttpResponse> report;
  engine::Http::Get().Post(Base() + std::string(p::kReportBase) + "battle", "{\"r\":1}", {},
                           [&](const engine::HttpResponse& r) { report = r; });
  ASSERT_TRUE(RunUntil([&] { return report.has_value(); }));
  EXPECT_TRUE(report->Ok());
  ASSERT_EQ(server->Reports().size(), 1u);
  EXPECT_EQ(server->Reports()[0].body, "{\"r\":1}");
}

}  // namespace
}  // namespace game::test
