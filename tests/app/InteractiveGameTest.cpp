#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/FrontEnd.h"
#include "app/LineInput.h"
#include "core/GameCtl.h"
#include "core/GameCtlTestSupport.h"
#include "engine/Device.h"
#include "engine/Random.h"
#include "game/GameScene.h"
#include "support/ReferenceServer.h"

namespace {

// The player logs in, then reads without typing; the input's own clock moves by each wait
// asked of it.
class Silence : public app::LineInput {
 public:
  explicit Silence(int64_t millis) : silentMillis_(millis) {}
  Status Next(std::string& line, int timeoutMs) override {
    if (!loggedIn_) {
      loggedIn_ = true;
      line = "tap Canvas/loginLayout/main/btnLogin";
      return Status::Line;
    }
    if (clock < silentMillis_) {
      clock += std::max(timeoutMs, 1);
      return Status::Timeout;
    }
    if (sent_) return Status::End;
    sent_ = true;
    line.clear();
    return Status::Line;
  }
  int64_t clock = 0;

 private:
  int64_t silentMillis_;
  bool loggedIn_ = false;
  bool sent_ = false;
};

// The game scene's own session against the reference server.
class InteractiveGameTest : public game::test::ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(testsupport::ReferenceServer::kClock * 1000);
    engine::Random::Global().Seed(7);
    ASSERT_TRUE(server.Started());
    server.PointGame();
  }
  testsupport::ReferenceServer server;
};

TEST_F(InteractiveGameTest, ThreeSilentSecondsBringTheOneTimeHint) {
  const std::string boot(game::RegisterGameScenes());
  const std::string hint = "宝物可以提升门派实力";
  // The login's chain (its 2 s wait among it), then three seconds of silence.
  Silence in(6000);
  std::ostringstream out;
  app::FrontEnd fe(in, out, {.bootScene = boot, .prompt = false, .realMillis = [&] { return in.clock; }});
  EXPECT_EQ(fe.Run(), 0);
  // The login's screens and the game's: only the one drawn after the silence has the hint.
  const std::string screens = out.str();
  const size_t last = screens.rfind("== Canvas/TopBar ==");
  ASSERT_NE(last, std::string::npos) << screens;
  EXPECT_NE(screens.find("== Canvas/loginLayout"), std::string::npos) << screens;
  EXPECT_EQ(screens.substr(0, last).find(hint), std::string::npos) << screens;
  EXPECT_NE(screens.find(hint, last), std::string::npos) << screens;
}

}  // namespace
