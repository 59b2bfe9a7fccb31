#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

struct SectRun {
  int code = -1;
  std::string out;
};

// Runs the built front-end (CTest names it in SECT_BINARY) with fixed arguments.
SectRun RunSect(const std::string& args) {
  SectRun r;
  const char* bin = std::getenv("SECT_BINARY");
  std::string cmd = std::string("'") + bin + "' " + args + " 2>&1 </dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class MainOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("SECT_BINARY");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "SECT_BINARY not built";
  }
};

}  // namespace

TEST_F(MainOptionsTest, HelpAndBadOptions) {
  SectRun help = RunSect("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* opt : {"--script FILE", "--data-dir DIR", "--help"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
  for (const char* bad : {"--bogus", "--data-dir", "--script", "extra"}) {
    SectRun r = RunSect(bad);
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_NE(r.out.find("usage:"), std::string::npos) << bad;
  }
}

TEST_F(MainOptionsTest, DataDirGetsTheSettingsFile) {
  std::string dir = (fs::temp_directory_path() / "sect-main-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  SectRun r = RunSect("--data-dir '" + dir + "/nested'");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir + "/nested/settings.db"));
  fs::remove_all(dir);
}

TEST_F(MainOptionsTest, ADamagedStoreStopsTheStartWithOneLineNamingTheFileAndWritesNothing) {
  std::string dir = (fs::temp_directory_path() / "sect-main-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/settings.db";
  {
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
  SectRun r = RunSect("--data-dir '" + dir + "'");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_NE(r.out.find(file + " is damaged"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ".damaged-"), std::string::npos) << r.out;
  EXPECT_EQ(bytes(), before);
  fs::remove_all(dir);
}
