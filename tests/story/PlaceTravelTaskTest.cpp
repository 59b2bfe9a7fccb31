#include <gtest/gtest.h>

#include <memory>

#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "story/PlaceTravelTask.h"
#include "support/GameReset.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

class PlaceTravelTaskTest : public test::ResetTest {
 protected:
  static int StoredPlayTime() { return engine::Prefs::Get().GetInt(std::string(RunState::kPlayTimeKey), -1); }
};

// A lost story battle (JQDead) ends the story step: flag cleared, deploy check back on, the
// second mode's screens open again, the run's pending entries written. Outside a story step,
// and for other messages, nothing moves.
struct StoryEndRow {
  Type type;
  bool storyRunning;
  bool endsStep;
};
class LostStoryBattle : public PlaceTravelTaskTest, public ::testing::WithParamInterface<StoryEndRow> {};

TEST_P(LostStoryBattle, LostStoryBattleEndsTheStoryStep) {
  const StoryEndRow row = GetParam();
  auto travel = std::make_shared<PlaceTravelTask>(nullptr, nullptr);
  GameGlobals::storyRunning = row.storyRunning;
  GameGlobals::deployCheck = false;
  GameGlobals::plotLock = true;
  RunState::GetInstanceRun().playTime = 42.5f;
  travel->OnGameMessage(row.type, {});
  const int type = static_cast<int>(row.type);
  EXPECT_EQ(GameGlobals::storyRunning, row.storyRunning && !row.endsStep) << type;
  EXPECT_EQ(GameGlobals::deployCheck, row.endsStep) << type;
  EXPECT_EQ(GameGlobals::plotLock, !row.endsStep) << type;
  EXPECT_EQ(StoredPlayTime(), row.endsStep ? 42 : -1) << type;
}
INSTANTIATE_TEST_SUITE_P(Messages, LostStoryBattle,
                         ::testing::Values(StoryEndRow{Type::JQDead, true, true},
                                           StoryEndRow{Type::JQDead, false, false},
                                           StoryEndRow{Type::Dead, true, false},
                                           StoryEndRow{Type::Story_End, true, false}));

}  // namespace
}  // namespace game
