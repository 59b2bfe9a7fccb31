// The start-up installs the links through which the lower folders reach the higher ones:
// the server clock and account id, the device bridges and the goal rows.

#include <gtest/gtest.h>

#include "core/GoalProgress.h"
#include "core/OnlineServices.h"
#include "data/GoalKeys.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "game/GameScene.h"
#include "online/ServerSession.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"

namespace game {
namespace {

class SubsystemLinksTest : public test::ResetTest {
 protected:
  void SetUp() override {
    // What a process has before its start-up ran.
    OnlineServices::Reset();
    GoalProgress::Get().Reset();
  }
};

TEST_F(SubsystemLinksTest, NothingInstalledCountsNothingAndShowsNothing) {
  test::SceneHeld<ServerSession> held = test::MakeHeldSession();
  held->time = 1767000000;
  held->userId = "uid-7";
  EXPECT_EQ(OnlineServices::ServerTime(), 0);
  EXPECT_EQ(OnlineServices::AccountId(), "");
  EXPECT_EQ(GoalProgress::Get().CountTaskProgress("", "x", 3), 3);
}

TEST_F(SubsystemLinksTest, TheStartUpLinksTheSessionTheBridgesAndTheGoalRows) {
  RegisterGameScenes();
  test::SceneHeld<ServerSession> held = test::MakeHeldSession();
  held->time = 1767000000;
  held->userId = "uid-7";
  EXPECT_EQ(OnlineServices::ServerTime(), 1767000000);
  EXPECT_EQ(OnlineServices::AccountId(), "uid-7");

  engine::AndroidSide::Get().SetRecording(true);
  OnlineServices::OpenGroupLink("group");
  OnlineServices::ShowRewardAd([] {});
  EXPECT_EQ(engine::AndroidSide::Get().CallsTo(engine::android::kOpenGroup).size(), 1u);
  EXPECT_EQ(engine::AndroidSide::Get().CallsTo(engine::android::kShowRewardAd).size(), 1u);

  TaskDefs& defs = TaskDefs::GetTaskDefs();
  defs.EnsureTaskList();
  GoalProgress::Get().AddTaskProgress(GoalKeys::kShopItem, 2);
  EXPECT_EQ(defs.GetTaskList()[13]->progress, 2);
}

}  // namespace
}  // namespace game
