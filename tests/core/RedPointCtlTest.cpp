/*
 * Checks when the main screen's red dots show, first as a table for the rank reward rule, then on
 * a live RedPointCtl with a hand-made controller and player record. A dot's active state is the
 * result, and RefreshAll derives it from the session's mail flag, the record's claim lists and its
 * task flag. The follower dot takes another path, through a stored integer.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreKeys.h"
#include "core/GameCtl.h"
#include "core/RedPointCtl.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"
#include "support/SceneHeld.h"

namespace game {
namespace {

TEST(RedPointRule, RankRewardDue) {
  using Claims = std::map<std::string, std::vector<int>>;
  struct Row {
    const char* what;
    int rank, tier;
    Claims claims;
    bool due;
  };
  // Claim keys are the indexes below the rank, written as text, so rank 2 looks at "0" and "1". At
  // tier 2 a list of three is enough, which makes {1, 2} under "1" due. An absent key is due even
  // at tier 4, where an empty list passes.
  const Row rows[] = {
      {"rank 1, nothing claimed", 1, 1, {}, true},
      {"rank 1, one claim, tier 1", 1, 1, {{"0", {1}}}, false},
      {"tier 2 needs 3", 2, 2, {{"0", {1, 2, 3}}, {"1", {1, 2}}}, true},
      {"tier 2 all claimed", 2, 2, {{"0", {1, 2, 3}}, {"1", {4, 5, 6}}}, false},
      {"tier 3 needs 6", 1, 3, {{"0", {1, 2, 3, 4, 5}}}, true},
      {"tier 4 needs no claims", 2, 4, {{"0", {}}, {"1", {}}}, false},
      {"tier 4, a missing key", 2, 4, {{"1", {}}}, true},
      {"tier 0 only keys", 1, 0, {{"0", {}}}, false},
      {"index past the rank is ignored", 1, 1, {{"0", {9}}, {"5", {}}}, false},
  };
  for (const auto& r : rows) EXPECT_EQ(RedPointCtl::RankRewardDue(r.rank, r.tier, r.claims), r.due) << r.what;
}

class RedPointCtlTest : public test::ResetTest {
 protected:
  void SetUp() override {
    ctl = test::SceneHeld<GameCtl>::Make("GameCtl");
    ctl->playerData = std::make_shared<PlayerData>();
    engine::Object* screen = engine::Object::Create("MainScreen");
    red = screen->AddComponent<RedPointCtl>();
    red->redSuicong = screen->CreateChild("redSuicong");
    red->redZhanling = screen->CreateChild("redZhanling");
    red->redMail = screen->CreateChild("redMail");
    red->redTask = screen->CreateChild("redTask");
    // The dots are assigned before this first frame, so the component's frame callbacks find them
    // set.
    engine::Engine::Get().Step(1.0 / 60);
  }
  void TearDown() override {
    // Releases the controller ahead of the base teardown; left to member destruction, it would go
    // after it.
    ctl.reset();
    test::ResetTest::TearDown();
  }
  test::SceneHeld<GameCtl> ctl;
  RedPointCtl* red = nullptr;
};

TEST_F(RedPointCtlTest, InstanceAndRefreshAll) {
  EXPECT_EQ(RedPointCtl::instance, red);
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
  session.hasEm = true;
  ctl->playerData->taskRedFlag = 1;
  red->RefreshAll();
  EXPECT_TRUE(red->redMail->ActiveSelf());
  EXPECT_TRUE(red->redZhanling->ActiveSelf());  // rank 1, nothing claimed
  EXPECT_TRUE(red->redTask->ActiveSelf());

  ctl->playerData->claimLists["0"] = {1};
  ctl->playerData->taskRedFlag = 0;
  session.hasEm = false;
  red->RefreshAll();
  EXPECT_FALSE(red->redMail->ActiveSelf());
  EXPECT_FALSE(red->redZhanling->ActiveSelf());
  EXPECT_FALSE(red->redTask->ActiveSelf());
}

TEST_F(RedPointCtlTest, FollowerSwitchIsStored) {
  red->SetSuicongRed();
  // The second call must leave the dot on, so the setter cannot be a toggle.
  red->SetSuicongRed();
  EXPECT_TRUE(red->redSuicong->ActiveSelf());
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(CoreKeys::kFollowerRedDot)), 1);
  red->ClearSuicongRed();
  EXPECT_FALSE(red->redSuicong->ActiveSelf());
  // Written past the controller while the dot is off; the dot coming back shows that HideMailRed
  // also reapplies the stored switch.
  engine::Prefs::Get().SetInt(std::string(CoreKeys::kFollowerRedDot), 1);
  red->redMail->SetActive(true);
  red->HideMailRed();
  EXPECT_FALSE(red->redMail->ActiveSelf());
  EXPECT_TRUE(red->redSuicong->ActiveSelf());
}

TEST_F(RedPointCtlTest, NoPlayerRecordHidesTheRecordDots) {
  ctl->playerData.reset();
  // Switched on first, so that the false below is the work of the refresh and not the starting
  // state.
  red->redTask->SetActive(true);
  red->RefreshAll();
  EXPECT_FALSE(red->redZhanling->ActiveSelf());
  EXPECT_FALSE(red->redTask->ActiveSelf());
}

}  // namespace
}  // namespace game
