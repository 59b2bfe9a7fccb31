#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/SceneBoot.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace {

// A scripted session of the built front-end (CTest names it in SECT_BINARY), in a fresh data folder.
class ScriptRunTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path();
  }

  // Each data folder is a device of its own: a run saves its progress there. Each session
  // logs in first against a server of its own, fresh and at the fixed clock.
  int Play(const std::string& script, std::string& out, const std::string& data = "data") {
    std::string file = dir_ + "/session.txt";
    std::ofstream(file) << testsupport::kLoginScript << script;
    testsupport::ReferenceServer server;
    EXPECT_TRUE(server.Started());
    server.PointDataDir(dir_ + "/" + data);
    testsupport::SectResult r =
        testsupport::RunSect({"--data-dir", dir_ + "/" + data, "--script", file}, testsupport::SectErrors::Dropped);
    out = r.out;
    return r.code;
  }

  testsupport::TempFolder folder_{"sect-script"};
  std::string dir_;
};

TEST_F(ScriptRunTest, PlaysTheScriptAndPrintsEveryScreen) {
  const std::string script = "# a comment\nwait 1\nfly away\nhelp\nquit\nwait\n";
  std::string out;
  ASSERT_EQ(Play(script, out), 0) << out;
  EXPECT_EQ(out.rfind("== ", 0), 0u) << out;  // the boot screen comes first
  if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) {
    EXPECT_NE(out.find(app::SceneBoot::kPlaceholderText), std::string::npos) << out;
  }
  EXPECT_NE(out.find("\n> wait 1\n== "), std::string::npos) << out;
  if (app::SceneBoot::RegisterScenes() != app::SceneBoot::kPlaceholderScene) {
    EXPECT_NE(out.find("== Canvas/TopBar =="), std::string::npos) << out;  // the login went through
  }
  EXPECT_NE(out.find("> fly away\nerror: unknown command: fly"), std::string::npos) << out;
  EXPECT_NE(out.find("> help\ncommands:"), std::string::npos) << out;
  EXPECT_NE(out.find("> quit\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("> wait\n"), std::string::npos) << out;  // nothing after quit

  std::string again;
  ASSERT_EQ(Play(script, again, "data2"), 0);
  EXPECT_EQ(again, out);  // a script replays the same way on a fresh device

  EXPECT_EQ(Play("", again), 0);  // the end of the script ends the session
}

TEST_F(ScriptRunTest, UnreadableScriptFails) {
  testsupport::SectResult r =
      testsupport::RunSect({"--data-dir", dir_, "--script", dir_ + "/missing.txt"}, testsupport::SectErrors::Dropped);
  EXPECT_EQ(r.code, 1);
}

}  // namespace
