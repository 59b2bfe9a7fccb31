/*
 * Runs the built program with real arguments and judges it by its exit code, its output and the
 * files it leaves. The codes differ by cause: 0 for help or a normal run, 2 for a bad command
 * line, 1 for a damaged store. The fixture skips each test when there is no binary to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SqlitePrefs.h"
#include "support/SectProcess.h"

namespace fs = std::filesystem;

namespace {

using testsupport::RunSect;
using testsupport::SectResult;

class MainOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  }
};

}  // namespace

TEST_F(MainOptionsTest, HelpAndBadOptions) {
  SectResult help = RunSect({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* opt : {"--script FILE", "--data-dir DIR", "--help"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
  // Two of these are known options that lack their value; they end like an unknown one.
  for (const char* bad : {"--bogus", "--data-dir", "--script", "extra"}) {
    SectResult r = RunSect({bad});
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage:"), std::string::npos) << bad;
  }
}

TEST_F(MainOptionsTest, DataDirGetsTheSettingsFile) {
  testsupport::TempFolder dir("sect-main");
  ASSERT_FALSE(dir.Path().empty());
  // The nested folder does not exist yet, so the run has to create it before the settings file.
  SectResult r = RunSect({"--data-dir", dir.Path() + "/nested"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir.Path() + "/nested/settings.db"));
}

TEST_F(MainOptionsTest, ADamagedStoreStopsTheStartWithOneLineNamingTheFileAndWritesNothing) {
  std::string dir = (fs::temp_directory_path() / "sect-main-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/settings.db";
  {
    // The values come to 80000 bytes, so the store spans many pages. The block closes it before
    // the file is cut; losing 100 bytes then leaves the last page incomplete.
    engine::SqlitePrefs store(file);
    for (int i = 0; i < 20; ++i) store.SetString("k" + std::to_string(i), std::string(3000, 'x'));
    store.SetString("sect_save_local", std::string(20000, 'y'));
  }
  fs::resize_file(file, fs::file_size(file) - 100);
  auto bytes = [&file] {
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  const std::string before = bytes();
  SectResult r = RunSect({"--data-dir", dir});
  EXPECT_EQ(r.code, 1) << r.out;
  // The first newline is also the last character, so the message is a single line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_NE(r.out.find(file + " is damaged"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ".damaged-"), std::string::npos) << r.out;
  EXPECT_EQ(bytes(), before);
  fs::remove_all(dir);
}
