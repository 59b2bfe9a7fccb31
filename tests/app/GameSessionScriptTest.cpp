#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "app/SceneBoot.h"
#include "core/GameCtl.h"
#include "game/SettingsPanel.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace {

// The built front-end (CTest names it in SECT_BINARY) playing a script against the real game
// scene, each session in a fresh data folder: what a player sees after `scripts/play`.
class GameSessionScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path();
  }

  // A session that logs in first; what it shows from the game on (the login's screens cut off).
  std::string Play(const std::string& script, const std::string& data) {
    const std::string file = dir_ + "/session.txt";
    std::ofstream(file) << testsupport::kLoginScript << script;
    server_.PointDataDir(dir_ + "/" + data);
    const testsupport::SectResult r =
        testsupport::RunSect({"--data-dir", dir_ + "/" + data, "--script", file}, testsupport::SectErrors::Dropped);
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string logIn = "> wait 3\n";
    const size_t game = r.out.find(logIn);
    EXPECT_NE(game, std::string::npos) << r.out;
    return game == std::string::npos ? r.out : r.out.substr(game + logIn.size());
  }

  // The number the screen gives the control labelled `label` in the first screen of `out`.
  static int NumberOf(const std::string& out, const std::string& label) {
    std::smatch m;
    const std::regex line("\\n  \\[([0-9]+)\\] " + label + "\\n");
    return std::regex_search(out, m, line) ? std::stoi(m[1]) : -1;
  }

  testsupport::ReferenceServer server_;
  testsupport::TempFolder folder_{"sect-game"};
  std::string dir_;
};

TEST_F(GameSessionScriptTest, ANewPlayerSeesTheMainScreensTextsAndButtons) {
  const std::string out = Play("quit\n", "fresh");
  const std::string firstScreen = out.substr(0, out.find("\n> "));
  // The top bar opens the screen, starting at the first hour of year 0.
  EXPECT_EQ(firstScreen.rfind("== Canvas/TopBar ==\n  " + game::GameCtl::DayText(0) + "\n", 0), 0u) << out;
  EXPECT_NE(firstScreen.find("1000"), std::string::npos) << out;  // a new game's stocks
  // The main buttons are numbered for taps, the map and the settings among them.
  EXPECT_NE(firstScreen.find("== Canvas/MainButtons ==\n  [1] "), std::string::npos) << out;
  EXPECT_GT(NumberOf(firstScreen, "地图"), 0) << out;
  EXPECT_GT(NumberOf(firstScreen, "设置"), 0) << out;
  EXPECT_EQ(firstScreen.find("error"), std::string::npos) << out;
}

TEST_F(GameSessionScriptTest, TappingTheSettingsButtonOpensTheSettingsScreen) {
  const std::string first = Play("quit\n", "probe");
  const int settings = NumberOf(first, "设置");
  ASSERT_GT(settings, 0) << first;
  const std::string out = Play(std::to_string(settings) + "\nquit\n", "taps");
  const size_t tapped = out.find("> " + std::to_string(settings) + "\n");
  ASSERT_NE(tapped, std::string::npos) << out;
  const std::string after = out.substr(tapped);
  EXPECT_EQ(after.find("error"), std::string::npos) << out;
  // A fresh install plays at the middle speed.
  EXPECT_NE(after.find("] " + std::string(game::SettingsPanel::kSpeedLabels[1]) + "\n"), std::string::npos) << out;
}

}  // namespace
