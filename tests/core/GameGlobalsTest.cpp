/*
 * Checks GameGlobals' static helpers, skill pools and flags without loading a scene. The name and
 * pool tests compare its data with CoreKeys and SkillCatalogue, so a change there can fail here.
 * The flags are shared by the whole process, which is why the tests that read them call ResetFlags
 * first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CoreKeys.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "skills/SkillCatalogue.h"

namespace game {
namespace {

// The leader's id gives a fixed name instead of being cut, and a bare prefix leaves an empty name.
TEST(GameGlobals, StripNamePrefix) {
  const std::string prefix(CoreKeys::kUnitNamePrefix);
  EXPECT_EQ(GameGlobals::StripNamePrefix(prefix + "张三"), "张三");
  EXPECT_EQ(GameGlobals::StripNamePrefix(prefix), "");
  EXPECT_EQ(GameGlobals::StripNamePrefix(std::string(CoreKeys::kRunLeaderId)), CoreKeys::kRunLeaderName);
  EXPECT_EQ(GameGlobals::StripNamePrefix("张三"), "张三");
  EXPECT_EQ(GameGlobals::StripNamePrefix("n"), "n");
}

TEST(GameGlobals, DrawPoolsHoldDistinctCatalogueSkillsWithALevel) {
  std::set<std::string> moves, inner;
  // A row's name may be null, and building a string from null is undefined, so such rows are
  // skipped.
  for (const auto& row : SkillCatalogue::Moves())
    if (row.name) moves.insert(row.name);
  for (const auto& row : SkillCatalogue::InnerArts())
    if (row.name) inner.insert(row.name);
  auto check = [](auto& pool, const std::set<std::string>& names, const char* what) {
    std::set<std::string_view> seen;
    for (std::string_view entry : pool) {
      const auto sep = entry.find('_');
      // Without a separator, sep + 1 would wrap to 0 and the whole entry would be read as a level.
      // The assertion leaves just this lambda, so the other pool is still checked.
      ASSERT_NE(sep, std::string_view::npos) << what;
      EXPECT_EQ(entry.find('_', sep + 1), std::string_view::npos) << what;
      EXPECT_TRUE(names.count(std::string(GameGlobals::PoolEntryName(entry)))) << what << " " << entry;
      EXPECT_GE(Utils::ParseIntText(entry.substr(sep + 1)), 1) << what;
      EXPECT_TRUE(seen.insert(entry).second) << what << " repeats " << entry;
    }
  };
  check(GameGlobals::drawPoolA, moves, "pool A");
  check(GameGlobals::drawPoolB, inner, "pool B");
}

TEST(GameGlobals, InitialValues) {
  GameGlobals::ResetFlags();
  EXPECT_FALSE(GameGlobals::storyRunning);
  EXPECT_TRUE(GameGlobals::deployCheck);
  EXPECT_EQ(GameGlobals::battleType, BattleType::Normal);
  EXPECT_EQ(GameGlobals::yunshuType, YunshuType::None);
  EXPECT_EQ(static_cast<int>(BattleType::TTT), 4);
  EXPECT_EQ(static_cast<int>(YunshuType::MaChe), 2);
  EXPECT_NE(GameGlobals::versionText.find('_'), std::string::npos);
}

// Each flag is written under one name and read under another. The values differ from the reset
// ones, so an unlinked copy would show.
TEST(GameGlobals, OtherNamesShareTheFlags) {
  GameGlobals::ResetFlags();
  GameGlobals::storySceneActive = true;
  GameGlobals::transport = YunshuType::Chuan;
  GameGlobals::healAllowed = false;
  GameGlobals::plotLock = true;
  EXPECT_TRUE(GameGlobals::storyRunning);
  EXPECT_EQ(GameGlobals::yunshuType, YunshuType::Chuan);
  EXPECT_FALSE(GameGlobals::deployCheck);
  EXPECT_TRUE(GameGlobals::sceneBusy);
  GameGlobals::ResetFlags();
  EXPECT_FALSE(GameGlobals::storySceneActive);
}
}  // namespace
}  // namespace game
