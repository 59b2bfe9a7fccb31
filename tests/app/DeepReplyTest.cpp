// The built front-end against a game server whose reply to the profile request is nested a
// million deep: the network dialog comes, the game plays on, and its retry logs in.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SceneBoot.h"
#include "engine/SqlitePrefs.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "support/LocalHttpServer.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace fs = std::filesystem;
namespace p = protocol;

namespace {

class DeepReplyTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
    dir_ = (fs::temp_directory_path() / "sect-deep-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    server::ServerConfig config;
    config.fixedClock = testsupport::ReferenceServer::kClock;
    config.acceptRepeats = true;  // the second session's clock starts where the first one's did
    game_ = std::make_unique<server::GameServer>(config, fs::path(dir_));
    game_->SetLog([](const std::string&) {});
    // The reference server's answers, but for the profile request while deep is set.
    peer_.Route("POST", "/game/(.*)", [this](const testsupport::HttpRequestSeen& r) {
      testsupport::HttpReply reply;
      const std::string path = r.path.substr(std::string(p::kGameBase).size());
      if (path == p::kPathUserFields && deep_.exchange(false)) {
        reply.body = R"({"data":)" + std::string(1000000, '[') + std::string(1000000, ']') +
                     R"(,"time":1767225600,"sign":"","code":"0","msg":""})";
        return reply;
      }
      reply.body =
          game_->AnswerGame(path, r.Header("x-sect-client"), r.Header("x-sect-time"), r.Header("x-sect-sign"), r.body);
      return reply;
    });
    peer_.Start();
    const std::string data = dir_ + "/data";
    fs::create_directories(data);
    engine::SqlitePrefs prefs((fs::path(data) / "settings.db").string());
    prefs.SetString(std::string(game::OnlineKeys::kBaseUrlSetting), peer_.Url(std::string(p::kGameBase)));
  }
  void TearDown() override {
    peer_.Stop();
    game_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  testsupport::SectResult Play(const std::string& script) {
    const std::string file = dir_ + "/session.txt";
    std::ofstream(file) << testsupport::kLoginScript << script;
    return testsupport::RunSect({"--data-dir", dir_ + "/data", "--script", file});
  }

  std::string dir_;
  std::unique_ptr<server::GameServer> game_;
  testsupport::LocalHttpServer peer_;
  std::atomic<bool> deep_{false};
};

TEST_F(DeepReplyTest, AProfileReplyNestedAMillionDeepIsANetworkFailureAndTheRetryLogsIn) {
  // The first session registers; the next one asks for its profile.
  const testsupport::SectResult first = Play("quit\n");
  ASSERT_EQ(first.code, 0) << first.out;
  deep_ = true;
  const testsupport::SectResult r = Play("tap Canvas/tipLayout/msgSelectTr/btnN\nwait 3\nwait 60\nquit\n");
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_FALSE(deep_);
  const size_t dialog = r.out.find(std::string(game::ServerSession::kNetworkFailureText));
  ASSERT_NE(dialog, std::string::npos) << r.out;
  // After the retry the game is played: the main screen's food is shown.
  EXPECT_NE(r.out.find("食物", dialog), std::string::npos) << r.out.substr(dialog);
}

}  // namespace
