// Entering a run at the end of the login, and keeping it in step with real time.

#include <gtest/gtest.h>

#include "core/GameCtlTestSupport.h"
#include "engine/Text.h"
#include "online/NativeCallBridge.h"
#include "story/TaskManager.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"

namespace game::test {
namespace {

// The hint's flag is set before the scene loads, since a flag of 1 keeps the one-time hint from
// opening while these tests let time run.
class GameCtlRun : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
  }
};

// EndLogin empties the list of sent requests before the run is entered. The first entry is
// therefore the run's own first request, not one the login screen made.
TEST_F(GameCtlRun, AFirstStartMakesSavesAndUploadsANewGame) {
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  Frame();
  PlayerData& p = *ctl->playerData;
  EXPECT_EQ(p.ownerUserId, ctl->us);
  EXPECT_EQ(p.clock, kServerTime);
  EXPECT_EQ(p.gameCtl, ctl);
  // The new game's save, the login's save, and the daily gift's save a frame later.
  EXPECT_EQ(p.saveCount, 3);
  ASSERT_FALSE(session->sent.empty());
  EXPECT_EQ(session->sent.front().request, 7);
}

TEST_F(GameCtlRun, EveryRealSecondAdvancesTheRecordByOne) {
  GameCtl* ctl = LoadGame();
  const int64_t clock = ctl->playerData->clock;
  engine::Time::SetScale(2.4f);  // real seconds, not game speed
  RunFor(3.1);
  EXPECT_EQ(ctl->playerData->clock, clock + 3);
}

TEST_F(GameCtlRun, PauseSavesAndAReturnCountsTheWholeGap) {
  GameCtl* ctl = LoadGame();
  // The resume's heartbeat brings the server clock, here the device's.
  session->replyHook = [this](const ServerSession::Request& r, OnFinish done) {
    // The server time is taken before done runs, so whatever the reply triggers already sees the
    // clock after the pause.
    if (r.request == ServerSession::kHeartbeat) session->TakeServerTime(engine::Device::Get().UnixSeconds());
    static const nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    if (done) done(&answer);
  };
  PlayerData& p = *ctl->playerData;
  const int saves = p.saveCount;
  const int64_t clock = p.clock;
  // Pausing has to save at once, as the count is read with no frame in between. The clock then
  // jumps by 3600 seconds, which must appear as 3600 on the record's clock and as 3600 / 60 = 60
  // minutes played.
  engine::Engine::Get().SetPaused(true);
  EXPECT_EQ(p.saveCount, saves + 1);
  engine::Device::Get().AdvanceManualClock(3600);
  engine::Engine::Get().SetPaused(false);
  EXPECT_EQ(p.clock, clock + 3600);
  EXPECT_EQ(p.minutesPlayed, 60);
}

TEST_F(GameCtlRun, ALaterStartLoadsTheStoredRun) {
  GameCtl* ctl = LoadGame();
  ctl->playerData->day = 77;
  SaveFile::GetInstanceSave().SaveGame(false);
  // A new process: the settings store is all that stays.
  Restart();
  ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->playerData->day, 77);
  // Step 77 is 6 days of 12 steps and 5 more, well inside the first year of 4320 steps, so the
  // shown date starts with year 0.
  EXPECT_EQ(ctl->textDay->text.substr(0, 1), "0");
  EXPECT_TRUE(ctl->running);
}

TEST_F(GameCtlRun, AControllerThatGoesIsForgottenByTheRecordAndTheManagers) {
  GameCtl* ctl = LoadGame();
  // These checks prove that the links exist before the reset. Without them, the null checks on the
  // same managers below would also pass for links that were never made.
  ASSERT_EQ(SectMgr::GetInstanceSect().GetGameCtl(), ctl);
  ASSERT_EQ(CtyMgr::GetInstanceCty().GetGameCtl(), ctl);
  ASSERT_EQ(TaskManager::GetTaskManager().GetGameCtl(), ctl);
  ASSERT_EQ(PersonFactory::GetPersonFactory().GetGameCtl(), ctl);
  ASSERT_TRUE(NativeCallBridge::GetInstanceBridge().IsBound());
  ASSERT_TRUE(SectMgr::GetInstanceSect().IsSetUp());
  // Holding the record here keeps it alive past the reset, so that its back pointer to the
  // controller can still be read. The controller itself is not touched again after that.
  auto record = SaveFile::GetInstanceSave().player;
  engine::Engine::Get().Reset();
  EXPECT_EQ(GameCtl::instance, nullptr);
  EXPECT_EQ(record->gameCtl, nullptr);
  EXPECT_EQ(SectMgr::GetInstanceSect().GetGameCtl(), nullptr);
  EXPECT_EQ(WaveManager::GetWaveManager().GetGameCtl(), nullptr);
  EXPECT_EQ(AndroidBridge::GetInstance().gameCtl, nullptr);
  EXPECT_EQ(CtyMgr::GetInstanceCty().GetGameCtl(), nullptr);
  EXPECT_EQ(TaskManager::GetTaskManager().GetGameCtl(), nullptr);
  EXPECT_EQ(PersonFactory::GetPersonFactory().GetGameCtl(), nullptr);
  EXPECT_FALSE(NativeCallBridge::GetInstanceBridge().IsBound());
  EXPECT_FALSE(SectMgr::GetInstanceSect().IsSetUp());
  EXPECT_EQ(MsgCenter::GetInstance().ListenerCount(), 0u);
}

}  // namespace
}  // namespace game::test
