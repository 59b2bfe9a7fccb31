// The game scene starts at its login screen with a session of its own: the server list
// comes from the server, the game's views wait behind the login, and the login button runs
// the chain against the reference server up to a started game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "game/GameScene.h"
#include "online/LoginPanel.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "support/GameReset.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Runs the real scene against a reference server in the same process. The server and the device
// clock are both held at kNow, so times can be compared exactly.
class GameSceneSessionTest : public ResetTest {
 protected:
  // In seconds, as the server takes it; the device clock wants milliseconds, hence the factor of
  // 1000 in SetUp().
  static constexpr int64_t kNow = 1767225600;

  void SetUp() override {
    engine::Device::Get().UseManualClock(kNow * 1000);
    // The process id keeps test processes that run side by side out of each other's folders.
    dir = fs::temp_directory_path() / ("sect-scene-login-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    server::ServerConfig config;
    config.fixedClock = kNow;
    server = std::make_unique<server::GameServer>(std::move(config), dir);
    server->SetLog([](const std::string&) {});
    // Port 0 lets the system pick a free port, and Start() returns the one it got.
    const int port = server->Start(0);
    ASSERT_GT(port, 0);
    // Stored before any scene is loaded, because the session is made with the scene and the test
    // has no chance to hand it an address earlier.
    engine::Prefs::Get().SetString(std::string(OnlineKeys::kBaseUrlSetting),
                                   "http://127.0.0.1:" + std::to_string(port) + std::string(protocol::kGameBase));
  }
  // The engine is reset while the server still runs, so the scene's objects go before the peer
  // they talk to. The folder is removed only once the server that uses it is gone.
  void TearDown() override {
    engine::Engine::Get().Reset();
    server.reset();
    fs::remove_all(dir);
    ResetTest::TearDown();
  }

  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }
  // The limit is 20 seconds of real time, taken from the steady clock because the device clock is
  // set by hand. Each round waits for HTTP activity and then steps a frame.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine::Http::Get().WaitForActivity(10);
      Frame();
    }
    return true;
  }

  fs::path dir;
  std::unique_ptr<server::GameServer> server;
};

TEST_F(GameSceneSessionTest, TheSceneLogsInAgainstTheServerBeforeTheGameStarts) {
  RegisterGameScenes();
  engine::SceneManager::LoadScene(std::string(kGameSceneName));
  Frame();
  Frame();
  ServerSession* session = ServerSession::instance.Get();
  ASSERT_NE(session, nullptr);
  EXPECT_NE(session->GetObject(), nullptr);  // a scene object
  auto* login = engine::Object::FindObjectOfType<LoginPanel>();
  ASSERT_NE(login, nullptr);
  ASSERT_NE(GameCtl::instance, nullptr);
  EXPECT_FALSE(GameCtl::instance->running);
  for (const auto& view : login->gameViews) EXPECT_FALSE(view->ActiveSelf());
  EXPECT_FALSE(login->btnLogin->GetObject()->ActiveSelf());  // until the list has come

  ASSERT_TRUE(RunUntil([&] { return login->btnLogin->GetObject()->ActiveSelf(); }));
  EXPECT_EQ(ServerSession::serverId, "1");
  EXPECT_EQ(login->textSv->text, "江湖一区");
  EXPECT_TRUE(login->tjObj->ActiveSelf());
  // No player exists yet: fetching the server list alone must not start or load a game.
  EXPECT_FALSE(SaveFile::GetInstanceSave().player);

  login->btnLogin->Click();
  // The login takes several requests, so the running flag is awaited instead of a fixed number of
  // frames.
  ASSERT_TRUE(RunUntil([] { return GameCtl::instance->running; }));
  EXPECT_FALSE(login->main->ActiveSelf());
  for (const auto& view : login->gameViews) EXPECT_TRUE(view->ActiveSelf());
  EXPECT_FALSE(session->userId.empty());
  // Exact equality holds because both clocks stand at kNow for the whole test.
  EXPECT_EQ(SaveFile::GetInstanceSave().player->clock, kNow);
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(LoginPanel::kLastServerIdKey), ""), "1");
  EXPECT_TRUE(engine::Prefs::Get().HasKey(SaveFile::SaveKeyOf("1")));

  // The scene goes, and the session with it.
  engine::Engine::Get().Reset();
  EXPECT_EQ(ServerSession::instance, nullptr);
}

}  // namespace
}  // namespace game::test
