#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/FrontEnd.h"
#include "app/LineInput.h"
#include "core/GameCtl.h"
#include "core/GameCtlTestSupport.h"
#include "core/GameScene.h"

namespace {

// The player reads without typing; the input's own clock moves by each wait asked of it.
class Silence : public app::LineInput {
 public:
  explicit Silence(int64_t millis) : silentMillis_(millis) {}
  Status Next(std::string& line, int timeoutMs) override {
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
  bool sent_ = false;
};

using InteractiveGameTest = game::test::GameCtlFixture;

TEST_F(InteractiveGameTest, ThreeSilentSecondsBringTheOneTimeHint) {
  const std::string boot(game::RegisterGameScenes());
  const std::string hint = "宝物可以提升门派实力";
  Silence in(3000);
  std::ostringstream out;
  app::FrontEnd fe(in, out, {.bootScene = boot, .prompt = false, .realMillis = [&] { return in.clock; }});
  EXPECT_EQ(fe.Run(), 0);
  // Two screens: the boot's, without the hint, and the one drawn after the silence, with it.
  const std::string screens = out.str();
  const size_t last = screens.rfind("== Canvas/TopBar ==");
  ASSERT_NE(last, std::string::npos) << screens;
  EXPECT_EQ(screens.substr(0, last).find(hint), std::string::npos) << screens;
  EXPECT_NE(screens.find(hint, last), std::string::npos) << screens;
}

}  // namespace
