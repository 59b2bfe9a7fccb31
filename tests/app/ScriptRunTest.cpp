#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SceneBoot.h"

namespace fs = std::filesystem;

namespace {

// A scripted session of the built front-end (CTest names it in SECT_BINARY), in a fresh data folder.
class ScriptRunTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("SECT_BINARY");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "SECT_BINARY not built";
    bin_ = bin;
    dir_ = (fs::temp_directory_path() / "sect-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  int Play(const std::string& script, std::string& out) {
    std::string file = dir_ + "/session.txt";
    std::ofstream(file) << script;
    std::string cmd = "'" + bin_ + "' --data-dir '" + dir_ + "/data' --script '" + file + "' 2>/dev/null </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    out.clear();
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string bin_;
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
  EXPECT_NE(out.find("> fly away\nerror: unknown command: fly"), std::string::npos) << out;
  EXPECT_NE(out.find("> help\ncommands:"), std::string::npos) << out;
  EXPECT_NE(out.find("> quit\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("> wait\n"), std::string::npos) << out;  // nothing after quit

  std::string again;
  ASSERT_EQ(Play(script, again), 0);
  EXPECT_EQ(again, out);  // a script replays the same way

  EXPECT_EQ(Play("", again), 0);  // the end of the script ends the session
}

TEST_F(ScriptRunTest, UnreadableScriptFails) {
  std::string cmd = "'" + bin_ + "' --data-dir '" + dir_ + "' --script '" + dir_ + "/missing.txt' >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
}

}  // namespace
