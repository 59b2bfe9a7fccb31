// The late-game record's save text: the writer keeps it byte for byte, and it loads back
// into a record that writes the same text again.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "missions/WaveManager.h"
#include "support/GameReset.h"
#include "support/LateGame.h"
#include "world/SectMgr.h"

namespace game {
namespace {

const std::string kCommittedSave = std::string(SECT_SOURCE_DIR) + "/tests/support/LateGameSave.json";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two long texts part, with a little of each from there.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const size_t from = at < 40 ? 0 : at - 40;
  return "at byte " + std::to_string(at) + ": ..." + a.substr(from, 100) + "\n  against ..." + b.substr(from, 100);
}

using LateGameSaveTest = test::ResetTest;

TEST_F(LateGameSaveTest, TheSaveTextIsTheCommittedOneAndLoadsBackToItself) {
  const testsupport::LateGame game = testsupport::BuildLateGame();
  const std::string text = Utils::ToJson(game.player->ToSaveHashtable());
  const std::string committed = ReadFile(kCommittedSave);
  if (text != committed) {
    // Beside the test's temp files, to compare with (or to replace) the committed one.
    const std::string actual = ::testing::TempDir() + "LateGameSave.json";
    std::ofstream(actual, std::ios::binary) << text;
    ADD_FAILURE() << "the save text differs from " << kCommittedSave << " " << FirstDifference(text, committed)
                  << "\nthe text written is in " << actual;
  }
  const auto loaded = PlayerData::LoadFromHashtable(OutsideJson::Parse(committed, OutsideJson::kStoredCap));
  ASSERT_TRUE(loaded);
  loaded->RebuildFromSave();  // the tasks, as the controller's set-up reads them
  EXPECT_EQ(FirstDifference(Utils::ToJson(loaded->ToSaveHashtable()), committed), "");
}

}  // namespace
}  // namespace game
