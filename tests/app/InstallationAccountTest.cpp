// Two data folders of the built front-end against one reference server: each folder is an
// installation with its own id, so each is its own account with its own game.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/SceneBoot.h"
#include "engine/AndroidSide.h"
#include "engine/SqlitePrefs.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace fs = std::filesystem;

namespace {

class InstallationAccountTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
    dir_ = (fs::temp_directory_path() / "sect-installs-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    ASSERT_TRUE(server_.Started());
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A session of the folder's game: log in, then the script; its output.
  std::string Play(const std::string& folder, const std::string& script) {
    const std::string data = dir_ + "/" + folder;
    server_.PointDataDir(data);
    const std::string file = dir_ + "/session.txt";
    std::ofstream(file) << testsupport::kLoginScript << script;
    const testsupport::SectResult r = testsupport::RunSect({"--data-dir", data, "--script", file});
    EXPECT_EQ(r.code, 0) << r.out;
    return r.out;
  }
  std::string InstallationId(const std::string& folder) {
    engine::SqlitePrefs prefs((fs::path(dir_) / folder / "settings.db").string());
    return prefs.GetString(std::string(engine::AndroidSide::kInstallationIdKey));
  }

  // The food shown on the first (or last) screen of a session; -1 when none is shown.
  static int Food(const std::string& out, bool last) {
    static const std::regex food("\\n  食物 ([0-9]+)\\n");
    int value = -1;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), food); it != std::sregex_iterator(); ++it) {
      value = std::stoi((*it)[1]);
      if (!last) break;
    }
    return value;
  }

  std::string dir_;
  testsupport::ReferenceServer server_;
};

TEST_F(InstallationAccountTest, TwoDataFoldersOnOneServerKeepTheirOwnGames) {
  const std::string first = Play("a", "wait 3600\nquit\n");
  ASSERT_EQ(Food(first, false), 1000) << first;
  const int raised = Food(first, true);
  ASSERT_GT(raised, 1000) << first;
  // A fresh folder is a new player, not handed the first one's game.
  const std::string second = Play("b", "quit\n");
  EXPECT_EQ(Food(second, false), 1000) << second;
  // And the first folder's game is still its own.
  const std::string again = Play("a", "quit\n");
  EXPECT_EQ(Food(again, false), raised) << again;
  EXPECT_FALSE(InstallationId("a").empty());
  EXPECT_NE(InstallationId("a"), InstallationId("b"));
}

}  // namespace
