// The main controller's time, top bar, daily gift, restore offer and saving triggers.

#include <gtest/gtest.h>

#include <string>

#include "core/GameCtlTestSupport.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "online/RankTabsPanel.h"
#include "world/CityMapPanel.h"
#include "world/CtyMgr.h"

namespace game::test {
namespace {

// A date is counted in steps from zero, while months and days are shown from one. 4319 is 11
// months of 360, 29 days of 12 and 11 steps, so it reads month 12, day 30, hour 11. 12 x 31 = 372
// is one month and one day, so it reads month 2, day 2, hour 0.
TEST(GameCtlDayText, TwelveStepsADay360AMonth4320AYear) {
  EXPECT_EQ(GameCtl::DayText(0), "0年1月1日0时");
  EXPECT_EQ(GameCtl::DayText(4319), "0年12月30日11时");
  EXPECT_EQ(GameCtl::DayText(4320), "1年1月1日0时");
  EXPECT_EQ(GameCtl::DayText(12 * 31), "0年2月2日0时");
}

// The age is given in months. 27 is 2 x 12 + 3, and exactly 12 already takes the long form with 0
// months.
TEST(GameCtlAge, MonthsBelowAYearElseYearsAndMonths) {
  EXPECT_EQ(GameCtl::FormatAge(11), "11个月");
  EXPECT_EQ(GameCtl::FormatAge(12), "1年0个月");
  EXPECT_EQ(GameCtl::FormatAge(27), "2年3个月");
}

// Each test starts in a running game with its hero at hand. The controller is a plain pointer
// owned by the scene, so it is valid only while that scene stays loaded.
class GameCtlTime : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(ctl->running);
    // Start-up may leave a tip open. Closing it here means that a tip seen later was caused by the
    // test's own action.
    ctl->tipLayout->Close(true);
    hero = ctl->GetPlayerUnit();
    ASSERT_TRUE(hero);
  }

  engine::Object* RestoreButton() { return ctl->btnHF->GetObject(); }

  GameCtl* ctl = nullptr;
  std::shared_ptr<UnitData> hero;
};

TEST_F(GameCtlTime, NextDayStepsTheWorldUnlessTimeIsPaused) {
  CtyMgr& cities = CtyMgr::GetInstanceCty();
  const int events = cities.cityEventSteps;
  ctl->NextDay(true);
  EXPECT_EQ(ctl->playerData->day, 1);
  EXPECT_EQ(ctl->textDay->text, "0年1月1日1时");
  EXPECT_EQ(cities.cityEventSteps, events + 1);
  // While time is paused the call must do nothing at all: neither the day nor the city events may
  // move, or the two would drift apart.
  ctl->isPauseTime = true;
  ctl->NextDay(true);
  EXPECT_EQ(ctl->playerData->day, 1);
  EXPECT_EQ(cities.cityEventSteps, events + 1);
}

TEST_F(GameCtlTime, UpkeepTicksOnlyOnceTheDeviceClockMovedASecond) {
  // At 2.4 times speed a second of fixed steps passes in less than half a real second.
  engine::Time::SetScale(2.4f);
  const int64_t start = ctl->lastTickTime;
  // 0.6 real seconds at 2.4 times speed add 1.44 to the accumulator, but the device clock has not
  // yet moved a full second, so no tick is due. Both conditions have to hold.
  RunFor(0.6);
  EXPECT_GE(ctl->tickAccum, 1.0f);
  EXPECT_EQ(ctl->lastTickTime, start);
  RunFor(0.5);
  // Tick times are in milliseconds, so the gap must be at least 1000. By now about 2.64 scaled
  // seconds have passed; a remainder below 1 shows that the tick takes off more than a single
  // second.
  EXPECT_GT(ctl->lastTickTime, start + 999);
  EXPECT_LT(ctl->tickAccum, 1.0f);
}

// The limits are strict: 49 pulses, 50 shows the button at rest, and 100 hides it.
TEST_F(GameCtlTime, TheRestoreButtonShowsBelowFullAndPulsesBelowHalf) {
  hero->hpPercent = 49;
  ctl->RefreshHpButton();
  EXPECT_TRUE(RestoreButton()->ActiveSelf());
  EXPECT_TRUE(ctl->hpPulse.IsActive());
  EXPECT_EQ(ctl->btnHF->Label()->text, "疗伤 49%");

  hero->hpPercent = 50;
  ctl->RefreshHpButton();
  EXPECT_TRUE(RestoreButton()->ActiveSelf());
  EXPECT_FALSE(ctl->hpPulse.IsActive());
  EXPECT_FLOAT_EQ(RestoreButton()->LocalScale().x, 1.0f);

  hero->hpPercent = 10;
  ctl->RefreshHpButton();
  // The short run leaves the button in the middle of a pulse. Ending the pulse must put the scale
  // back to 1, or the button would keep an odd size the next time it is shown.
  RunFor(0.2);
  hero->hpPercent = 100;
  ctl->RefreshHpButton();
  EXPECT_FALSE(RestoreButton()->ActiveSelf());
  EXPECT_FALSE(ctl->hpPulse.IsActive());
  EXPECT_FLOAT_EQ(RestoreButton()->LocalScale().x, 1.0f);
}

TEST_F(GameCtlTime, ARestoreShortOfHerbsHealsTenPerHerb) {
  hero->SetHpPoints(100, true);
  hero->hpPercent = 0;
  // With no health left, the missing amount equals the maximum. The check below makes sure that
  // more than 5 herbs would be needed, so the stock sets the limit: 5 x 10 = 50 points.
  hero->SetHp(0);
  const int missing = hero->GetMaxHp();
  ASSERT_GT(missing / 10, 5);
  ctl->playerData->resYc = 5;
  ctl->OfferRestore();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->SelectText(), "花费5药材，恢复50点气血？");
  ctl->tipLayout->btnY->Click();
  EXPECT_EQ(ctl->playerData->resYc, 0);
  EXPECT_EQ(hero->GetCurrentHp(), 50);
  // The percentage is an integer division and rounds down; a maximum of 400, for example, would
  // give 5000 / 400 = 12.
  EXPECT_EQ(hero->hpPercent, 50 * 100 / missing);
}

// With nothing to spend there is no question to answer, so a plain tip takes the place of the
// choice.
TEST_F(GameCtlTime, NoHerbsNoRestore) {
  hero->hpPercent = 20;
  ctl->playerData->resYc = 0;
  ctl->OfferRestore();
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
}

TEST_F(GameCtlTime, TheDailyGiftComesOncePerDateWithATipAfterTheFirstDay) {
  auto bag = ctl->GetHeroBag();
  auto count = [&] {
    auto item = bag->FindItemAnyList(std::string(GameCtl::kGiftItemA), 1);
    return item ? item->count : 0;
  };
  EXPECT_EQ(count(), 5);  // the first day's gift, given at set-up without a tip
  ctl->GiveDailyGift();
  EXPECT_EQ(count(), 5);
  EXPECT_FALSE(ctl->tipLayout->IsTipShowing());
  // Only the session's time moves on by a day here, not the device clock, so the gift's date
  // follows the server.
  session->time = kServerTime + 86400;
  ctl->GiveDailyGift();
  EXPECT_EQ(count(), 10);
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
  EXPECT_EQ(ctl->playerData->dayStamp, kServerTime + 86400);
}

TEST_F(GameCtlTime, AStampPastTheCalendarGivesTheGiftAndIsSetAnew) {
  auto bag = ctl->GetHeroBag();
  const auto before = bag->FindItemAnyList(std::string(GameCtl::kGiftItemA), 1)->count;
  // 2 to the power of 60 seconds lies billions of years ahead, beyond what a calendar date can
  // hold. Such a stamp must count as another date, and replacing it with the current time lets the
  // once-a-day rule work again.
  ctl->playerData->dayStamp = int64_t{1} << 60;  // a damaged save
  EXPECT_NO_THROW(ctl->GiveDailyGift());
  EXPECT_EQ(bag->FindItemAnyList(std::string(GameCtl::kGiftItemA), 1)->count, before + 5);
  EXPECT_EQ(ctl->playerData->dayStamp, kServerTime);
}

TEST_F(GameCtlTime, ASaveRequestSavesOneFrameLater) {
  // This frame lets the save still pending from the set-up finish, so that it is not counted
  // below.
  Frame();
  const int saves = ctl->playerData->saveCount;
  ctl->RequestSave();
  ctl->RequestSave();
  EXPECT_EQ(ctl->playerData->saveCount, saves);
  Frame();
  Frame();
  // Two requests give two saves; they are not merged into one. The last upload carries the count
  // after the second save, so it was built once that save was done.
  EXPECT_EQ(ctl->playerData->saveCount, saves + 2);
  // With upload: the progress upload follows each save.
  ASSERT_FALSE(session->sent.empty());
  EXPECT_EQ(session->sent.back().request, 6);
  EXPECT_EQ(session->sent.back().saveCount, std::to_string(saves + 2));
}

TEST_F(GameCtlTime, TheChapterTidyUpSaves) {
  Frame();
  const int saves = ctl->playerData->saveCount;
  const int countdowns = CtyMgr::GetInstanceCty().countdownChecks;
  // The save comes through the delayed path, hence the two frames, and leaving a chapter causes
  // exactly one save and one countdown check.
  ctl->OnChapterBack();
  Frame();
  Frame();
  EXPECT_EQ(ctl->playerData->saveCount, saves + 1);
  EXPECT_EQ(CtyMgr::GetInstanceCty().countdownChecks, countdowns + 1);
}

TEST_F(GameCtlTime, ButtonsOpenTheirScreens) {
  EXPECT_TRUE(engine::Touch::Tap(ctl->btnMap->GetObject()));
  EXPECT_TRUE(ctl->bigMap->IsShown());
  // The map covers the main screen: its buttons wait until it is closed.
  EXPECT_FALSE(engine::Touch::Tap(ctl->btnMapTip->GetObject()));
  // The map has to be hidden first, since a tap on a covered button does not reach it and returns
  // false.
  ctl->bigMap->Hide();
  EXPECT_TRUE(engine::Touch::Tap(ctl->btnMapTip->GetObject()));
  EXPECT_TRUE(ctl->mapTipObj->ActiveSelf());
  // While a story runs, the button answers with a tip and its screen stays closed. The flag is
  // global and is cleared before the second tap, which then opens the screen.
  GameGlobals::storyRunning = true;
  engine::Touch::Tap(ctl->btnHD->GetObject());
  EXPECT_FALSE(ctl->hdLayout->IsShown());
  EXPECT_TRUE(ctl->tipLayout->IsTipShowing());
  GameGlobals::storyRunning = false;
  engine::Touch::Tap(ctl->btnHD->GetObject());
  EXPECT_TRUE(ctl->hdLayout->IsShown());
}

// The text sits on a named child of the panel, so that name has to match the scene.
TEST_F(GameCtlTime, TheLoadingPanelShowsItsText) {
  ctl->ShowLoading(true, "载入中");
  EXPECT_TRUE(ctl->jiazaiObj->ActiveSelf());
  EXPECT_EQ(ctl->jiazaiObj->Find(GameCtl::kLoadingTextName)->GetComponent<engine::Text>()->text, "载入中");
  ctl->ShowLoading(false, "");
  EXPECT_FALSE(ctl->jiazaiObj->ActiveSelf());
}

}  // namespace
}  // namespace game::test
