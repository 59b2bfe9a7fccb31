#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/MemoryPrefs.h"
#include "engine/SqlitePrefs.h"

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
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ec;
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
  p.SetString("name", std::string("\xe6\xad\xa6 with\0nul", 12));
  EXPECT_EQ(p.GetInt("speed"), -3);
  EXPECT_EQ(p.GetFloat("volume"), 0.1f);
  EXPECT_EQ(p.GetString("name"), std::string("\xe6\xad\xa6 with\0nul", 12));

  // Wrong kind reads as the default; a write of another kind replaces the value.
  EXPECT_EQ(p.GetString("speed", "def"), "def");
  EXPECT_EQ(p.GetInt("volume", 11), 11);
  EXPECT_EQ(p.GetFloat("name", 2.5f), 2.5f);
  p.SetString("speed", "fast");
  EXPECT_EQ(p.GetInt("speed", 9), 9);
  EXPECT_EQ(p.GetString("speed"), "fast");

  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"name", "speed", "volume"}));
  p.DeleteKey("speed");
  EXPECT_FALSE(p.HasKey("speed"));
  p.DeleteAll();
  EXPECT_TRUE(p.Keys().empty());
}

TEST_P(PrefsContract, HostileKeysAreJustKeys) {
  Prefs& p = *store_;
  const std::string hostile[] = {"a'b", "x\"; DROP TABLE prefs; --", "'); DELETE FROM prefs; --", "../../etc/passwd",
                                 ""};
  int i = 0;
  for (const auto& key : hostile) p.SetInt(key, ++i);
  p.SetInt("plain", 100);
  i = 0;
  for (const auto& key : hostile) EXPECT_EQ(p.GetInt(key), ++i) << key;
  EXPECT_EQ(p.GetInt("plain"), 100);
  EXPECT_EQ(p.Keys().size(), 6u);
}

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
  ASSERT_TRUE(fs::exists(path));
  SqlitePrefs p(path);
  EXPECT_EQ(p.GetInt("server'; --"), 42);
  EXPECT_EQ(p.GetFloat("speed"), 1.5f);
  EXPECT_EQ(p.GetString("save;0"), "cipher text");
  EXPECT_EQ(p.Keys().size(), 3u);
}

TEST(SqlitePrefsTest, UnopenableFileThrows) {
  TempDir dir;
  fs::create_directories(dir.path() + "/taken");
  EXPECT_THROW(SqlitePrefs(dir.path() + "/taken"), std::runtime_error);
}

TEST(SqlitePrefsTest, DefaultDataDirFollowsXdgThenHome) {
  std::string oldXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), "/tmp/xdg/sect");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), "/home/u/.local/share/sect");
  setenv("XDG_DATA_HOME", "relative", 1);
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
  Prefs* raw = fresh.get();
  Prefs::Install(std::move(fresh));
  EXPECT_EQ(&Prefs::Get(), raw);
  EXPECT_FALSE(Prefs::Get().HasKey("k"));
  Prefs::Install(nullptr);
  Prefs::Get().SetInt("k", 2);
  EXPECT_EQ(Prefs::Get().GetInt("k"), 2);
  Prefs::Install(std::make_unique<MemoryPrefs>());
}
