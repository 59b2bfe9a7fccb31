/*
 * Runs the built program as child processes and checks, from its printed screens, exit codes and
 * files, what one session leaves for the next. A test either passes a whole script and examines
 * the finished output, or keeps a live process and exchanges commands with it prompt by prompt.
 * The food amount printed on screen is the measure of progress: a test notes it at the end of one
 * session and looks for it at the start of another on the same data folder. For a game session,
 * the server has to be pointed at that data folder before the process starts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/SceneBoot.h"
#include "core/GameCtl2.h"
#include "game/GameCtl2Scene.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace fs = std::filesystem;
using testsupport::RunSect;
using testsupport::SectProcess;
using testsupport::SectResult;

namespace {

// Whole sessions of the built front-end against the real game, each test in a fresh folder.
class SessionLifeCycleTest : public testing::Test {
 protected:
  // A skip here also keeps the test body from running, and leaves dir_ empty, which is how
  // TearDown knows there is no folder to remove.
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
    if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
    // mkdtemp replaces the six X characters inside dir_ itself, so afterwards dir_ holds the name
    // of the folder really created.
    dir_ = (fs::temp_directory_path() / "sect-life-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string File(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the text is fully written
    // before a child process is given the path. A second call with the same name overwrites the
    // first file.
    std::ofstream(path) << text;
    return path;
  }
  // A session of the game scene logs in first, against its device's own server (the server
  // knows a device by its platform text, so a fresh device needs a fresh server; a device keeps
  // its account from one session to the next); the second mode's scene has no login.
  SectResult Play(const std::string& script, const std::string& data, std::vector<std::string> extra = {}) {
    // Extra arguments mark a session as not being the game scene: it then gets no server and no
    // login lines ahead of its script. A test that passes any other option this way would lose its
    // login too.
    const bool game = extra.empty();
    if (game) ServerOf(dir_ + "/" + data).PointDataDir(dir_ + "/" + data);
    std::vector<std::string> args{"--data-dir", dir_ + "/" + data, "--script",
                                  File("session.txt", (game ? testsupport::kLoginScript : "") + script)};
    args.insert(args.end(), extra.begin(), extra.end());
    SectResult r = RunSect(args);
    // A non-fatal check, so the caller still receives the output of a session that failed and can
    // print it with its own checks.
    EXPECT_EQ(r.code, 0) << r.out;
    return r;
  }

  // The food shown on the first (or last) screen of a session; -1 when none is shown.
  static int Food(const std::string& out, bool last) {
    // The number counts only when it fills its own line after the label. If screens show 1000 and
    // later 1200, the result is 1000 with last false and 1200 with last true.
    static const std::regex food("\\n  食物 ([0-9]+)\\n");
    int value = -1;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), food); it != std::sregex_iterator(); ++it) {
      value = std::stoi((*it)[1]);
      if (!last) break;
    }
    return value;
  }

  // Every file under the folder with its bytes.
  static std::map<std::string, std::string> Snapshot(const std::string& folder) {
    // Keyed by full path, so comparing two snapshots reveals an added or removed file as well as
    // changed bytes.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      files[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }

  // The key is the full path of the data folder, the same form Play builds, so a test that mixes
  // direct calls with Play reaches the same server for one folder.
  testsupport::ReferenceServer& ServerOf(const std::string& dataDir) {
    // The reference is to the map's own slot: a new key yields a null pointer that the next line
    // fills in place, and a later call finds it filled.
    auto& server = servers_[dataDir];
    if (!server) server = std::make_unique<testsupport::ReferenceServer>();
    EXPECT_TRUE(server->Started());
    return *server;
  }

  std::string dir_;
  // Held by the fixture, so a server outlives the single session and is still there when the test
  // starts the next one on that folder.
  std::map<std::string, std::unique_ptr<testsupport::ReferenceServer>> servers_;
};

TEST_F(SessionLifeCycleTest, TheNextSessionShowsWhatTheLastOneLeftWhicheverWayItEnded) {
  int n = 0;
  // The empty ending lets the script simply run out after the wait. Every ending gets its own
  // folder, data-1 to data-3, so each first session starts from 1000 again.
  for (const char* ending : {"quit\n", "exit\n", ""}) {
    const std::string data = "data-" + std::to_string(++n);
    const SectResult first = Play(std::string("wait 3600\n") + ending, data);
    ASSERT_EQ(Food(first.out, false), 1000) << first.out;
    const int raised = Food(first.out, true);
    EXPECT_GT(raised, 1000) << first.out;
    const SectResult next = Play("quit\n", data);
    EXPECT_EQ(Food(next.out, false), raised) << "ending: " << ending << next.out;
  }
}

TEST_F(SessionLifeCycleTest, ASignalToAnInteractiveSessionSavesBeforeItEnds) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string data = dir_ + "/data-" + std::to_string(sig);
    ServerOf(data).PointDataDir(data);
    SectProcess sect({"--data-dir", data});
    ASSERT_TRUE(sect.Started());
    ASSERT_TRUE(sect.ReadUntil("\n> ")) << sect.output;
    // The search for the next prompt has to start at this offset, since the output already holds
    // the prompt just read and would match at once.
    size_t before = sect.output.size();
    // The login, and time for its chain.
    sect.Write("tap Canvas/loginLayout/main/btnLogin\n");
    ASSERT_TRUE(sect.ReadUntil("\n> ", before)) << sect.output;
    before = sect.output.size();
    sect.Write("wait 5\n");
    ASSERT_TRUE(sect.ReadUntil("\n> ", before)) << sect.output;
    before = sect.output.size();
    sect.Write("wait 3600\n");
    ASSERT_TRUE(sect.ReadUntil("\n> ", before)) << sect.output;
    // Only the output since the last command is searched, so a figure from an earlier screen
    // cannot pass for the raised one.
    const int raised = Food(sect.output.substr(before), true);
    EXPECT_GT(raised, 1000) << sect.output;
    sect.Signal(sig);
    EXPECT_EQ(sect.Wait(), 0) << sig << ": " << sect.output;

    const SectResult next =
        RunSect({"--data-dir", data, "--script", File("quit.txt", std::string(testsupport::kLoginScript) + "quit\n")});
    // Real time ran on while the interactive session waited: a little more, never less.
    EXPECT_GE(Food(next.out, false), raised) << sig << ": " << next.out;
  }
}

TEST_F(SessionLifeCycleTest, TheSecondModeIsPlayedAndRestartedByScript) {
  // The restart asks twice, then clears the mode's run and ends the application.
  const std::string restart = std::string(game::GameCtl2::kRestartYes);
  // This session is played just to learn which number the restart button has on the screen.
  const SectResult first = Play("wait 1\n", "data", {"--scene", std::string(game::kSecondSceneName)});
  // Captures the number in front of the label: a line with [7] and the label gives 7, and the
  // script line that taps it is then 7. The label goes into the pattern unescaped, so it must stay
  // free of regex operators.
  const std::regex restartButton("\\[([0-9]+)\\] " + restart + "\\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first.out, m, restartButton)) << first.out;
  const std::string tap = m[1].str() + "\n";
  EXPECT_EQ(first.out.find("error"), std::string::npos) << first.out;

  const SectResult asked = Play(tap, "data", {"--scene", std::string(game::kSecondSceneName)});
  EXPECT_NE(asked.out.find(std::string(game::GameCtl2::kRestartText1)), std::string::npos) << asked.out;

  // The confirm dialog's yes button, read from the tip layer that asks.
  const size_t layer = asked.out.find("== Canvas/tipLayout ==", asked.out.find("> " + m[1].str() + "\n"));
  // Covers two failures: if the echo of the tap is absent, the inner find gives npos and the outer
  // search from there gives npos too.
  ASSERT_NE(layer, std::string::npos) << asked.out;
  const std::string afterTap = asked.out.substr(layer);
  std::smatch yes;
  ASSERT_TRUE(std::regex_search(afterTap, yes, restartButton)) << afterTap;
  const std::string yesTap = yes[1].str() + "\n";
  // A new process on the same folder, so the whole path is replayed: the tap brings up the first
  // question, the first yes the second question, and the second yes the restart. The same number
  // is used for both yes taps. The trailing wait is there to prove that no further line is read.
  const SectResult restarted =
      Play(tap + yesTap + yesTap + "wait 1\n", "data", {"--scene", std::string(game::kSecondSceneName)});
  EXPECT_NE(restarted.out.find(std::string(game::GameCtl2::kRestartText2)), std::string::npos) << restarted.out;
  EXPECT_EQ(restarted.out.find("> wait 1"), std::string::npos) << restarted.out;  // the game ended the session
  EXPECT_EQ(restarted.out.find("error"), std::string::npos) << restarted.out;
  const SectResult again = Play("quit\n", "data", {"--scene", std::string(game::kSecondSceneName)});
  EXPECT_TRUE(std::regex_search(again.out, restartButton)) << again.out;
}

TEST_F(SessionLifeCycleTest, CommandLineErrorsCreateAndChangeNothing) {
  // A data folder a session has used, and the default folder of the user.
  const std::string used = dir_ + "/used";
  Play("quit\n", "used");
  const auto usedBefore = Snapshot(used);
  ASSERT_FALSE(usedBefore.empty());
  const std::string home = dir_ + "/xdg";
  // Child processes inherit this variable. The test itself never creates the folder, so its
  // existence would show that a run without a data folder option had written to the default place.
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  fs::create_directory(dir_ + "/folder");
  const std::string missing = dir_ + "/missing.txt";
  const std::string fresh = dir_ + "/fresh";

  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  };
  // The cases fall into two groups: code 2 for arguments that are refused, with the usage text,
  // and code 1 for a script that cannot be read, whether it is absent or a folder.
  const Case cases[] = {
      {{"--bogus"}, 2, "--bogus"},
      {{"--bogus", "--data-dir", used}, 2, "--bogus"},
      {{"--data-dir", used, "stray"}, 2, "stray"},
      {{"--data-dir", ""}, 2, "--data-dir"},
      {{"--data-dir", fresh, "--scene", "Nowhere"}, 2, "Nowhere"},
      {{"--script", missing, "--data-dir", fresh}, 1, missing},
      {{"--script", missing}, 1, missing},
      {{"--script", dir_ + "/folder", "--data-dir", fresh}, 1, "folder"},
      {{"--script", missing, "--data-dir", used}, 1, missing},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    const SectResult r = RunSect(c.args);
    EXPECT_EQ(r.code, c.code) << shown << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << shown << r.out;
    if (c.code == 2) {
      EXPECT_NE(r.out.find("usage:"), std::string::npos) << shown << r.out;
    }
    // Checked after every case rather than once at the end, so a failure names the arguments that
    // caused it.
    EXPECT_FALSE(fs::exists(fresh)) << shown;
    EXPECT_FALSE(fs::exists(home)) << shown;
    EXPECT_EQ(Snapshot(used), usedBefore) << shown;
  }
  for (const char* help : {"-h", "--help"}) {
    const SectResult r = RunSect({help});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string(game::kSecondSceneName)), std::string::npos) << r.out;
  }
  EXPECT_FALSE(fs::exists(home));
  unsetenv("XDG_DATA_HOME");
}

TEST_F(SessionLifeCycleTest, AnOverlongLineIsRefusedAndTheSessionGoesOn) {
  // 70 * 1024 is 71680 characters, past the limit of 65536. The expected text shows the long line
  // echoed as three dots, then the error, then the following command being run.
  const SectResult r = Play(std::string(70 * 1024, 'x') + "\nwait 1\nquit\n", "data");
  EXPECT_NE(r.out.find("\n> ...\nerror: a line is at most 64 KB; that one was skipped\n> wait 1\n"), std::string::npos)
      << r.out.substr(0, 2000);

  // A script that never ends a line: refused once, and a signal still ends it with a save.
  ServerOf(dir_ + "/zero").PointDataDir(dir_ + "/zero");
  // The device supplies zero bytes without end and never a newline, so the script can neither
  // finish a line nor reach its end.
  SectProcess zero({"--script", "/dev/zero", "--data-dir", dir_ + "/zero"});
  ASSERT_TRUE(zero.ReadUntil("error: a line is at most 64 KB")) << zero.output;
  zero.Signal(SIGTERM);
  EXPECT_EQ(zero.Wait(), 0) << zero.output;
  EXPECT_TRUE(fs::exists(dir_ + "/zero/settings.db"));
}

// Sends one command to an interactive session and reads up to its next prompt.
bool Command(SectProcess& sect, const std::string& line) {
  // Must be taken before the write; taken afterwards, it could already lie past the prompt being
  // waited for.
  const size_t before = sect.output.size();
  sect.Write(line + "\n");
  return sect.ReadUntil("\n> ", before);
}

TEST_F(SessionLifeCycleTest, ASecondGameOnTheSameFolderIsRefusedAndTheFirstKeepsItsProgress) {
  const std::string data = dir_ + "/data";
  ServerOf(data).PointDataDir(data);
  SectProcess first({"--data-dir", data});
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.ReadUntil("\n> ")) << first.output;
  ASSERT_TRUE(Command(first, "tap Canvas/loginLayout/main/btnLogin")) << first.output;
  ASSERT_TRUE(Command(first, "wait 5")) << first.output;
  ASSERT_TRUE(Command(first, "wait 3600")) << first.output;
  const int afterHour = Food(first.output, true);
  ASSERT_GT(afterHour, 1000) << first.output;

  // Both front-ends refuse a second start, before anything is opened for writing.
  const std::string script = File("second.txt", std::string(testsupport::kLoginScript) + "wait 600\nquit\n");
  const std::string settings = data + "/settings.db";
  // Read while the first session is back at its prompt, so a write by one of the refused starts
  // below would show as a changed time.
  const auto writtenAt = fs::last_write_time(settings);
  // Lets SDL run without a display, so the windowed start can be tried on a machine that has no
  // screen.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--data-dir", data, "--script", script}, std::vector<std::string>{"--data-dir", data},
        std::vector<std::string>{"--data-dir", data, "--window"}}) {
    const SectResult second = RunSect(args);
    // The refusal has its own exit code, and the whole output must equal the one message, so a
    // screen printed before the refusal fails the test as well.
    EXPECT_EQ(second.code, 4) << args.back() << second.out;
    EXPECT_EQ(second.out,
              "sect: 另一局游戏正在使用数据文件夹 " + data + "，一个数据文件夹同时只能运行一局游戏，请先关闭那一局\n");
  }
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(fs::last_write_time(settings), writtenAt);  // the first is waiting for input

  // The first plays on, and its progress is what the next start finds.
  ASSERT_TRUE(Command(first, "wait 3600")) << first.output;
  const int afterTwo = Food(first.output, true);
  EXPECT_GT(afterTwo, afterHour) << first.output;
  first.Write("quit\n");
  EXPECT_EQ(first.Wait(), 0) << first.output;
  const SectResult next =
      RunSect({"--data-dir", data, "--script", File("quit.txt", std::string(testsupport::kLoginScript) + "quit\n")});
  EXPECT_EQ(next.code, 0) << next.out;
  EXPECT_GE(Food(next.out, false), afterTwo) << next.out;
}

TEST_F(SessionLifeCycleTest, AStartAfterTheLastGameWasKilledGoesAheadAtOnce) {
  const std::string data = dir_ + "/data";
  ServerOf(data).PointDataDir(data);
  SectProcess killed({"--data-dir", data});
  ASSERT_TRUE(killed.ReadUntil("\n> ")) << killed.output;
  ASSERT_TRUE(Command(killed, "tap Canvas/loginLayout/main/btnLogin")) << killed.output;
  // SIGKILL cannot be caught, so the process gets no chance to save or tidy up, unlike the signals
  // in the earlier test.
  killed.Signal(SIGKILL);
  // Wait gives -1 here, where the sessions that end by themselves or on a handled signal give 0.
  EXPECT_EQ(killed.Wait(), -1);
  EXPECT_TRUE(fs::exists(data + "/sect.lock"));  // left behind, but nobody holds it
  const SectResult next =
      RunSect({"--data-dir", data, "--script", File("quit.txt", std::string(testsupport::kLoginScript) + "quit\n")});
  EXPECT_EQ(next.code, 0) << next.out;
  // These words are part of the refusal message expected in the previous test; the lock file being
  // present must not be enough to bring it up.
  EXPECT_EQ(next.out.find("另一局游戏"), std::string::npos) << next.out;
}

}  // namespace
