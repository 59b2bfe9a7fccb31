// Every input the fuzz targets once failed on, and every seed of their corpora, replayed
// through the same harnesses in the ordinary build: a harness check or a crash fails here
// without clang.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "support/GameReset.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, harness] : fuzz::Targets()) names.push_back(name);
  return names;
}

std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* folder : {"regressions", "corpus"}) {
    const fs::path dir = fs::path(SECT_FUZZ_DIR) / folder / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegressionTest : public game::test::ResetFixture<testing::TestWithParam<std::string>> {};

TEST_P(FuzzRegressionTest, KeptInputsAndSeedsPassTheHarness) {
  const fuzz::Harness harness = fuzz::Targets().at(GetParam());
  const std::vector<fs::path> files = Inputs(GetParam());
  EXPECT_FALSE(files.empty()) << "no seeds for " << GetParam();
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(harness(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
