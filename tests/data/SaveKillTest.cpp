// The kill check: the save driver is killed at moments drawn from a fixed seed, and after
// every kill the store is whole and holds the last or the one-before-last finished save
// (the driver may have finished one more save than it could report), never a torn one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/driver/SaveKillValues.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SqlitePrefs.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct DriverRun {
  int lastReported = 0;
  bool killed = false;
  std::string error;
};

// Runs the driver on the store until it kills itself; gathers the counters it reported.
DriverRun RunDriver(const std::string& store, int microseconds) {
  DriverRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const std::string delay = std::to_string(microseconds);
    execl(SAVE_KILL_DRIVER, SAVE_KILL_DRIVER, store.c_str(), delay.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!run.killed) run.error = "driver ended without the kill, status " + std::to_string(status);
  // Each line went out whole in one write.
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    run.lastReported = std::stoi(text.substr(start, end - start));
  return run;
}

std::string IntegrityCheck(const std::string& store) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* r, int, char** values, char**) {
          *static_cast<std::string*>(r) += values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// Each start after a kill is a fresh game on the killed store.
using SaveKill = test::ResetTest;

TEST_F(SaveKill, AfterEachKillTheStoreIsWholeAndHoldsTheLastOrOneBeforeLastSave) {
  std::string dir = (fs::temp_directory_path() / "sect-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string store = dir + "/settings.db";
  engine::Random moments(20261230);
  const auto began = std::chrono::steady_clock::now();
  for (int kill = 0; kill < 20; ++kill) {
    const DriverRun run = RunDriver(store, moments.Next(0, 120000));
    ASSERT_TRUE(run.killed) << run.error;
    ASSERT_GE(run.lastReported, 1);
    EXPECT_EQ(IntegrityCheck(store), "ok") << "kill " << kill;

    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(store));
    ServerSession::serverId = killcheck::kServerId;
    SaveFile& save = SaveFile::GetInstanceSave();
    auto p = save.LoadSave();
    EXPECT_FALSE(save.unreadableSave) << "kill " << kill;
    ASSERT_TRUE(p) << "kill " << kill;
    EXPECT_GE(p->saveCount, run.lastReported) << "kill " << kill;
    EXPECT_LE(p->saveCount, run.lastReported + 1) << "kill " << kill;
    EXPECT_TRUE(killcheck::Matches(*p)) << "kill " << kill << ", save " << p->saveCount;
    test::ResetAll();  // lets go of the store file before the next run
  }
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
