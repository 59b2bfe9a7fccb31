#include <gtest/gtest.h>

#include <memory>

#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "engine/Engine.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "story/PlaceTravelTask.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

class PlaceTravelTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    RunState::ResetInstance();
    GameGlobals::ResetFlags();
  }
  void TearDown() override {
    GameGlobals::ResetFlags();
    RunState::ResetInstance();
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
  }
  static int StoredPlayTime() { return engine::Prefs::Get().GetInt(std::string(RunState::kPlayTimeKey), -1); }
};

// A lost story battle (JQDead) ends the story step: flag cleared, deploy check back on, the
// run's pending entries written. Outside a story step, and for other messages, nothing moves.
TEST_F(PlaceTravelTaskTest, LostStoryBattleEndsTheStoryStep) {
  struct Row {
    Type type;
    bool storyRunning;
    bool endsStep;
  };
  const Row rows[] = {
      {Type::JQDead, true, true},
      {Type::JQDead, false, false},
      {Type::Dead, true, false},
      {Type::Story_End, true, false},
  };
  for (const Row& row : rows) {
    SetUp();
    auto travel = std::make_shared<PlaceTravelTask>(nullptr, nullptr);
    GameGlobals::storyRunning = row.storyRunning;
    GameGlobals::deployCheck = false;
    RunState::GetInstanceRun().playTime = 42.5f;
    travel->OnGameMessage(row.type, {});
    const int type = static_cast<int>(row.type);
    EXPECT_EQ(GameGlobals::storyRunning, row.storyRunning && !row.endsStep) << type;
    EXPECT_EQ(GameGlobals::deployCheck, row.endsStep) << type;
    EXPECT_EQ(StoredPlayTime(), row.endsStep ? 42 : -1) << type;
  }
}

}  // namespace
}  // namespace game
