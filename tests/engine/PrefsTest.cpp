/*
 * Checks the settings stores: first the behaviour the memory and SQLite stores share, then what
 * the SQLite one does with files that are damaged, altered under it or refuse writes.
 * PrefsContract runs each of its tests once per store through the Prefs interface. The SQLite
 * tests each work in a temporary folder and often open a second connection to the same file, to
 * break the table or to see what has landed. The last two cover the data folder's place and the
 * store behind Prefs::Get, both of which depend on process-wide state.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Device.h"
#include "engine/MemoryPrefs.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreError.h"

namespace fs = std::filesystem;
using engine::MemoryPrefs;
using engine::Prefs;
using engine::SqlitePrefs;

namespace {

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sect-prefs-XXXXXX").string();
    // mkdtemp writes the chosen name into the pattern itself, hence the non-const buffer. On
    // failure the path stays empty and the destructor removes nothing.
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Both stores must behave alike: the game never knows which one is installed.
class PrefsContract : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      store_ = std::make_unique<SqlitePrefs>(dir_.path() + "/settings.db");
    } else {
      store_ = std::make_unique<MemoryPrefs>();
    }
  }
  // Declared before store_ and so destroyed after it: the store closes its file before the folder
  // goes.
  TempDir dir_;
  std::unique_ptr<Prefs> store_;
};

}  // namespace

TEST_P(PrefsContract, KindsDefaultsAndOverwrite) {
  Prefs& p = *store_;
  EXPECT_EQ(p.GetInt("missing", 7), 7);
  EXPECT_EQ(p.GetString("missing", "d"), "d");
  EXPECT_FALSE(p.HasKey("missing"));

  p.SetInt("speed", -3);
  p.SetFloat("volume", 0.1f);
  // The length is given because the text holds a zero byte: 3 bytes for the first character, 5 for
  // " with", 1 for the zero and 3 for "nul" make 12. Without it the string would end after 8.
  p.SetString("name", std::string("\xe6\xad\xa6 with\0nul", 12));
  EXPECT_EQ(p.GetInt("speed"), -3);
  EXPECT_EQ(p.GetFloat("volume"), 0.1f);
  EXPECT_EQ(p.GetString("name"), std::string("\xe6\xad\xa6 with\0nul", 12));

  // Wrong kind reads as the default; a write of another kind replaces the value.
  EXPECT_EQ(p.GetString("speed", "def"), "def");
  // Numbers are not converted either: a stored float read as an int gives the default.
  EXPECT_EQ(p.GetInt("volume", 11), 11);
  EXPECT_EQ(p.GetFloat("name", 2.5f), 2.5f);
  p.SetString("speed", "fast");
  EXPECT_EQ(p.GetInt("speed", 9), 9);
  EXPECT_EQ(p.GetString("speed"), "fast");

  // Keys come back sorted, not in the order written, and the overwritten "speed" appears once.
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"name", "speed", "volume"}));
  p.DeleteKey("speed");
  EXPECT_FALSE(p.HasKey("speed"));
  p.DeleteAll();
  EXPECT_TRUE(p.Keys().empty());
}

TEST_P(PrefsContract, HostileKeysAreJustKeys) {
  Prefs& p = *store_;
  // Keys with quotes and SQL in them must reach the database as data. If one ran as a statement,
  // values written earlier would be gone and the reads below would fail.
  const std::string hostile[] = {"a'b", "x\"; DROP TABLE prefs; --", "'); DELETE FROM prefs; --", "../../etc/passwd",
                                 ""};
  int i = 0;
  for (const auto& key : hostile) p.SetInt(key, ++i);
  p.SetInt("plain", 100);
  i = 0;
  for (const auto& key : hostile) EXPECT_EQ(p.GetInt(key), ++i) << key;
  EXPECT_EQ(p.GetInt("plain"), 100);
  // The five keys of the array and "plain".
  EXPECT_EQ(p.Keys().size(), 6u);
}

// The parameter picks the store in SetUp: false is memory, true is SQLite. The function turns it
// into a readable test name suffix.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsContract, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePrefsTest, ValuesSurviveCloseAndReopenInNewFolders) {
  TempDir dir;
  std::string path = dir.path() + "/nested/deeper/settings.db";
  {
    SqlitePrefs p(path);
    p.SetInt("server'; --", 42);
    p.SetFloat("speed", 1.5f);
    p.SetString("save;0", "cipher text");
  }
  // Checked before the second open, which could otherwise create the file and hide that the first
  // never did.
  ASSERT_TRUE(fs::exists(path));
  SqlitePrefs p(path);
  EXPECT_EQ(p.GetInt("server'; --"), 42);
  EXPECT_EQ(p.GetFloat("speed"), 1.5f);
  EXPECT_EQ(p.GetString("save;0"), "cipher text");
  EXPECT_EQ(p.Keys().size(), 3u);
}

// Reads in binary so that files can be compared byte for byte.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A store whose save was written last, so that its pages end the file, then cut short by
// 100 bytes: SQLite still opens it, but the save can no longer be read.
std::string TruncatedStore(const std::string& dir) {
  const std::string path = dir + "/settings.db";
  {
    SqlitePrefs p(path);
    for (int i = 0; i < 20; ++i) p.SetString("k" + std::to_string(i), std::string(3000, 'x'));
    p.SetString("sect_save_s1", std::string(20000, 'y'));
  }
  // The block above has closed the store, so the file has its final size before the 100 bytes are
  // cut.
  fs::resize_file(path, fs::file_size(path) - 100);
  return path;
}

TEST(SqlitePrefsTest, AFileCutShortIsKeptAsideOnceAndNotOpened) {
  TempDir dir;
  engine::Device& device = engine::Device::Get();
  // The kept copy's name carries the time, so the clock and the offset are fixed to make that name
  // predictable.
  device.UseManualClock(1767225600000);  // 2026-01-01 00:00 UTC
  device.SetUtcOffsetMinutes(0);
  const std::string path = TruncatedStore(dir.path());
  const std::string before = ReadAll(path);
  const std::string kept = path + ".damaged-20260101-000000";
  // Two attempts act as two starts of the program on the same damaged file.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      SqlitePrefs p(path);
      // Without this line a store that opened normally would skip the catch block and go
      // unnoticed.
      ADD_FAILURE() << "a damaged store opened";
    } catch (const engine::StoreDamagedError& e) {
      EXPECT_EQ(e.file(), path);
      EXPECT_EQ(e.keptCopy(), kept);
      const std::string message = e.what();
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find(kept), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // Neither the refused file nor the kept copy may change by a single byte, on the first attempt
    // or the second.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ReadAll(kept), before);
  }
  // The second start found those bytes kept already.
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // A "-wal" file beside the copy belongs to it and is not counted as a second copy.
    copies += name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") ? 1 : 0;
  }
  EXPECT_EQ(copies, 1);
  // The device is shared by the whole process, so later tests need its clock put back.
  device.Reset();
}

TEST(SqlitePrefsTest, AFailedReadIsAnErrorNotAnAbsentKeyAndStopsEveryWrite) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.db";
  SqlitePrefs p(path);
  p.SetString("sect_save_s1", "cipher text");
  // The table gone under the store: every read fails.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // If a failed read gave the default instead, a caller would take an existing save for a missing
  // one and might write a new game over it.
  EXPECT_THROW(p.HasKey("sect_save_s1"), engine::StoreError);
  EXPECT_THROW(p.GetString("sect_save_s1"), engine::StoreError);
  EXPECT_THROW(p.GetInt("n"), engine::StoreError);
  EXPECT_THROW(p.GetFloat("f"), engine::StoreError);
  EXPECT_THROW(p.Keys(), engine::StoreError);
  // Provokes the same error again to look at its contents; the check above has already shown that
  // it throws.
  try {
    p.GetString("sect_save_s1");
  } catch (const engine::StoreError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
  }
  EXPECT_THROW(p.SetString("sect_save_s1", "a new game"), engine::StoreError);
  EXPECT_THROW(p.DeleteAll(), engine::StoreError);
}

// Reads in a group give what single reads give; a write ends the group and lands at
// once (another connection sees it), and a read that fails in a group still throws.
TEST(SqlitePrefsTest, AGroupOfReadsReadsAsSingleReadsAndAWriteEndsIt) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.db";
  SqlitePrefs p(path);
  p.SetString("a", "text");
  p.SetInt("n", 7);
  p.BeginReads();
  // Groups do not nest, so this second call needs no EndReads of its own.
  p.BeginReads();  // already begun: nothing more
  EXPECT_EQ(p.GetString("a"), "text");
  EXPECT_EQ(p.GetInt("n"), 7);
  EXPECT_FALSE(p.HasKey("b"));
  p.SetString("b", "written");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'b'", -1, &read, nullptr), SQLITE_OK);
  // The row is visible to the other connection before any EndReads, which shows that the write did
  // not wait inside the group.
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "written");
  // The text pointer above is valid only until this call, and an unfinished statement would keep
  // sqlite3_close from closing the connection.
  sqlite3_finalize(read);
  p.EndReads();
  // Ending when no group is open does nothing; the write had already ended this one.
  p.EndReads();

  // The table gone under the store between groups: the grouped read fails as a single one.
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  p.BeginReads();
  EXPECT_THROW(p.GetString("a"), engine::StoreError);
  // Ending a group after a failed read is quiet; the error was reported by the read itself.
  EXPECT_NO_THROW(p.EndReads());
  EXPECT_THROW(p.SetString("a", "after"), engine::StoreError);
}

TEST(SqlitePrefsTest, AfterAFailedReadClosingFoldsNothingIntoTheFile) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.db";
  std::string mainFile;
  {
    SqlitePrefs p(path);
    // These writes give the log some content, so that folding it in would visibly change the main
    // file.
    for (int i = 0; i < 5; ++i) p.SetString("k" + std::to_string(i), std::string(500, 'v'));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_THROW(p.GetString("k0"), engine::StoreError);
    EXPECT_NO_THROW(p.Save());
    // Taken while the store is still open, so the comparison after the block shows what closing
    // alone does.
    mainFile = ReadAll(path);
  }
  // The last connection closing would otherwise have copied its log into the file.
  EXPECT_EQ(ReadAll(path), mainFile);
  // SQLite normally removes the log when the last connection closes cleanly; here it has to remain
  // with its content.
  EXPECT_GT(fs::file_size(path + "-wal"), 0u);
}

TEST(SqlitePrefsTest, AWriteThatDoesNotLandIsAnErrorNamingTheFileAndTheOldValueStays) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.db";
  SqlitePrefs p(path);
  p.SetString("sect_save_s1", "old");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // The trigger is stored in the database, so it also aborts inserts made through the store's own
  // connection, while reads go on working.
  ASSERT_EQ(sqlite3_exec(other, "CREATE TRIGGER full BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  try {
    p.SetString("sect_save_s1", "SECRET-7");
    ADD_FAILURE() << "a refused write reported as done";
  } catch (const engine::StoreError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    // The message names the file but must not carry the value, which may be a player's save.
    EXPECT_EQ(std::string(e.what()).find("SECRET-7"), std::string::npos);
  }
  EXPECT_THROW(p.SetInt("n", 1), engine::StoreError);
  // A refused write does not block reading, and the earlier value is still whole.
  EXPECT_EQ(p.GetString("sect_save_s1"), "old");
  EXPECT_FALSE(p.HasKey("n"));
}

TEST(SqlitePrefsTest, UnopenableFileThrows) {
  TempDir dir;
  // A folder at the path cannot be opened as a database file.
  fs::create_directories(dir.path() + "/taken");
  EXPECT_THROW(SqlitePrefs(dir.path() + "/taken"), std::runtime_error);
}

TEST(SqlitePrefsTest, DefaultDataDirFollowsXdgThenHome) {
  // Copied into strings at once, since setenv may invalidate the pointer getenv returned.
  std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), "/tmp/xdg/sect");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), "/home/u/.local/share/sect");
  setenv("XDG_DATA_HOME", "relative", 1);
  // A relative XDG_DATA_HOME is ignored and the HOME rule applies, as if it were unset.
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), "/home/u/.local/share/sect");
  if (oldXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  setenv("HOME", oldHome.c_str(), 1);
}

TEST(PrefsTest, GetGivesMemoryStoreUntilInstalled) {
  Prefs::Get().SetInt("k", 1);
  EXPECT_EQ(Prefs::Get().GetInt("k"), 1);
  auto fresh = std::make_unique<MemoryPrefs>();
  // Kept before the move, as fresh is empty afterwards.
  Prefs* raw = fresh.get();
  Prefs::Install(std::move(fresh));
  EXPECT_EQ(&Prefs::Get(), raw);
  EXPECT_FALSE(Prefs::Get().HasKey("k"));
  // Installing null takes the current store away, yet Get must still return one that works.
  Prefs::Install(nullptr);
  Prefs::Get().SetInt("k", 2);
  EXPECT_EQ(Prefs::Get().GetInt("k"), 2);
  // Leaves a fresh store behind, so that "k" does not leak into later tests of the same process.
  Prefs::Install(std::make_unique<MemoryPrefs>());
}
