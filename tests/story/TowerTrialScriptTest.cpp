// The tower trial: daily entry prices, the level entry, five stages, climbing and losing.

#include <gtest/gtest.h>

#include "core/RunState.h"
#include "data/Team.h"
#include "online/ServerSession.h"
#include "story/TaskTestSupport.h"
#include "story/TowerTrialScript.h"
#include "support/HeldSession.h"
#include "support/PostRecorder.h"

namespace game::test {
namespace {

// Plays the tower trial through its script object, checking prices, gems, level and queued steps
// after each choice. Tests prepare the stored run state first and open a trial afterwards, because
// the opening depends on it: level "0" gives a closed trial whose welcome line must be clicked to
// reach the entry offer, while a higher level leads straight to the start offer. From there a test
// calls the step callbacks or sends stage results itself. Run state and server clock are shared by
// the trials of one test, so an earlier entry affects a later price.
class TowerTrialTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    Run().SetTTTLevel("0");
    Run().AddBaoShi(100000);
    // This value lies 33600 seconds past a multiple of 86400, so adding 60 does not cross into the
    // next 86400-second block, while adding 86400 does.
    session.time = 1767000000;
  }
  RunState& Run() { return RunState::GetInstanceRun(); }
  // Made after the base constructor's reset, which nulls the session instance. It must stay
  // declared before the reference below, since members are initialised in declaration order.
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
  std::shared_ptr<TowerTrialScript> Open() { return TowerTrialScript::Construct(ctl, nullptr, nullptr); }
  // The entry offer of a closed trial follows a click on its welcome line.
  std::shared_ptr<TowerTrialScript> OpenAtEntry() {
    auto trial = Open();
    auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(trial->GetStepQueue()->back());
    // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
    // returns a value; the next line therefore checks again before calling.
    EXPECT_TRUE(line && line->onClick);
    if (line && line->onClick) line->onClick();
    return trial;
  }
  std::shared_ptr<ChoiceDialogRequest> LastChoice(const TowerTrialScript& trial) {
    // Searched from the back, so an older offer still in the queue is not returned in place of the
    // newest.
    for (auto it = trial.GetStepQueue()->rbegin(); it != trial.GetStepQueue()->rend(); ++it) {
      if (auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(*it)) return choice;
    }
    return nullptr;
  }
};

TEST_F(TowerTrialTest, EntriesOfOneDayDoubleUpToTheCapAndANewDayStartsAgain) {
  const int start = std::stoi(std::string(TowerTrialScript::kDailyStartPrice));
  // Doubles without a limit and is clamped only when compared. After eight entries it stands at
  // 256 times the start, which must reach the cap for the later same-day check to hold.
  int expected = start;
  for (int entry = 0; entry < 8; ++entry) {
    // Paying opens the run, so the level goes back to "0" or the next trial would skip the entry
    // offer.
    Run().SetTTTLevel("0");
    auto trial = OpenAtEntry();
    EXPECT_EQ(trial->entryPrice, std::to_string(std::min(expected, TowerTrialScript::kPriceCap))) << entry;
    const int gems = Run().GetBaoShi();
    trial->OnEntryPaid(0);
    EXPECT_EQ(Run().GetBaoShi(), gems - std::min(expected, TowerTrialScript::kPriceCap)) << entry;
    EXPECT_TRUE(TowerTrialScript::runActive);
    expected *= 2;
  }
  Run().SetTTTLevel("0");
  session.time += 60;  // later the same day
  EXPECT_EQ(OpenAtEntry()->entryPrice, std::to_string(TowerTrialScript::kPriceCap));
  Run().SetTTTLevel("0");
  session.time += 86400;
  EXPECT_EQ(OpenAtEntry()->entryPrice, std::to_string(start));
  Run().SetTTTDailyPref("not a number");
  EXPECT_EQ(OpenAtEntry()->entryPrice, std::to_string(start));
}

TEST_F(TowerTrialTest, TheLevelEntryCostsTheBestLevelTimesThePriceAndShortGemsPayNothing) {
  Run().SetTTTLevel("4");
  // Closing the trial keeps the best level: the level entry below still costs 4 times the price
  // and starts at 4.
  Run().SetTTTLevel("0");
  auto trial = OpenAtEntry();
  const int price = std::stoi(trial->entryPrice);
  const int gems = Run().GetBaoShi();
  trial->OnEntryPaid(1);
  EXPECT_EQ(Run().GetBaoShi(), gems - 4 * price);
  EXPECT_EQ(trial->TrialLevel(), 4);

  Run().SetTTTLevel("0");
  Run().AddBaoShi(-Run().GetBaoShi());
  auto poor = OpenAtEntry();
  const size_t steps = poor->StepCount();
  poor->OnEntryPaid(0);
  EXPECT_EQ(poor->StepCount(), steps);  // nothing further queued
  EXPECT_EQ(poor->TrialLevel(), 0);
  EXPECT_NE(ctl->tipLayout->ContentText().find(std::string(TowerTrialScript::kShortGemsTip)), std::string::npos);
}

// Nothing stored yet: the trial is closed, and the level entry costs one entry and starts
// at the first level (never a free run).
TEST_F(TowerTrialTest, AFreshTrialIsClosedAndItsLevelEntryIsTheFirstLevel) {
  // Drops the gems given in SetUp too, so the 1000 added next are the whole balance.
  RunState::ClearRunEntries();
  Run().AddBaoShi(1000);
  auto trial = OpenAtEntry();
  EXPECT_FALSE(TowerTrialScript::runActive);
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(trial->GetFirstStep())->text,
            TowerTrialScript::kWelcomeLine);
  EXPECT_EQ(Run().GetBestTTTLevel(), "1");
  const int price = std::stoi(trial->entryPrice);
  // With a price of 0, the balance check below would pass even for a free run.
  ASSERT_GT(price, 0);
  trial->OnEntryPaid(1);
  EXPECT_EQ(Run().GetBaoShi(), 1000 - price);
  EXPECT_EQ(trial->TrialLevel(), 1);
}

TEST_F(TowerTrialTest, FiveStagesWonClimbAndALostStageClosesTheTrial) {
  Run().SetTTTLevel("2");
  auto trial = Open();  // open run: straight to the start offer
  EXPECT_TRUE(TowerTrialScript::runActive);
  LastChoice(*trial)->onChoice(0, {});
  ASSERT_EQ(trial->stageTexts.size(), 5u);
  ASSERT_EQ(trial->stageTeams.size(), 5u);
  EXPECT_EQ(trial->stageTeams[0]->GetCurrentUnitList().size(), 3u);
  EXPECT_FALSE(TowerTrialScript::bagAllowed);
  EXPECT_EQ(Run().GetTTTStagePref(), trial->stageTexts[0]);
  // One message per stage, with true meaning won; the fifth win also clears the stored line-up.
  for (int won = 1; won <= 5; ++won) trial->OnGameMessage(MsgCenter::Type::TTT_Finish, std::any(true));
  EXPECT_EQ(trial->stage, 5);
  EXPECT_FALSE(Run().GetTTTStagePref().has_value());
  auto climb = std::dynamic_pointer_cast<ConfirmDialogRequest>(trial->GetStepQueue()->back());
  ASSERT_TRUE(climb && climb->onClick);
  climb->onClick();
  EXPECT_EQ(trial->TrialLevel(), 3);
  EXPECT_EQ(Run().GetBestTTTLevel(), "3");
  ASSERT_TRUE(LastChoice(*trial));
  EXPECT_EQ(LastChoice(*trial)->options.size(), 2u);  // a new start offer

  LastChoice(*trial)->onChoice(0, {});
  // An empty payload counts as a lost stage.
  trial->OnGameMessage(MsgCenter::Type::TTT_Finish, std::any());
  EXPECT_FALSE(TowerTrialScript::runActive);
  EXPECT_EQ(trial->TrialLevel(), 0);
  auto entry = std::dynamic_pointer_cast<ConfirmDialogRequest>(trial->GetStepQueue()->back());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->text, TowerTrialScript::kWelcomeLine);
}

TEST_F(TowerTrialTest, AStoredLineUpIsFoughtFirstUnlessItHasFewerThanThreeParts) {
  struct Case {
    std::string stored;
    size_t stages;
  };
  // "a|b" has two parts and is ignored, leaving the five generated stages; "a|b|c" has three and
  // goes in front of them, making six.
  for (const Case& c : {Case{"a|b", 5}, Case{"a|b|c", 6}}) {
    Run().SetTTTLevel("1");
    Run().SetTTTStagePref(c.stored);
    auto trial = Open();
    LastChoice(*trial)->onChoice(0, {});
    EXPECT_EQ(trial->stageTexts.size(), c.stages) << c.stored;
    if (c.stages == 6) {
      EXPECT_EQ(trial->stageTexts[0], c.stored);
    }
  }
}

// Opened from the map without a travel task, leaving the keeper opens the map to go on.
TEST_F(TowerTrialTest, LeavingATrialWithoutATravelTaskOpensTheMap) {
  auto trial = OpenAtEntry();
  // Hides the fixture's recorder of the same name and is made after the opening, so only messages
  // from the leave choice are counted.
  PostRecorder posts;
  trial->OnEntryPaid(2);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_Leave_NotCancel), 1);
}

}  // namespace
}  // namespace game::test
