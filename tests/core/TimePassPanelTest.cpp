/*
 * Runs the two panels that let game days pass, the waiting panel and the city-to-city journey, and
 * checks days, slider, labels and posted messages frame by frame. Both work on the same GameCtl,
 * whose player data holds the day, and the journey moves between ten cities on a ring. The end of
 * a wait is seen through its callback, the end of a journey through a City_GetTo message that
 * carries the city.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "battle/BtlCtl.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/TimePassPanel.h"
#include "game/TimeProgressPanel2.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game::test {
namespace {

// Builds ten cities, with city 0 as the current one, and both panels. The message list is emptied
// last, so each test sees only what it causes.
class TimePanelTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    engine::Resources::RegisterSprite("images/icons/hero_face");
    ctl->playerData->hero->avatarName = "hero_face";
    {
      engine::BuildScope scope;
      engine::Object* mapRoot = canvas->CreateChild("CityMap");
      mapRoot->SetActive(false);
      map = mapRoot->AddComponent<CityMapPanel>();
      for (int i = 0; i < 10; ++i) {
        auto* city = mapRoot->CreateChild("city" + std::to_string(i))->AddComponent<CityItem>();
        // The index equals the position in cityNodes, so City(3) is also place 3 on the ring.
        city->index = i;
        map->cityNodes.push_back(city);
      }
      map->currentCity = map->cityNodes[0];
    }
    ctl->bigMap = map;
    pass = TimePassPanel::Build(canvas);
    pass->gameCtlN = ctl;
    journey = TimeProgressPanel2::Build(canvas);
    journey->gameCtlN = ctl;
    Step();
    posts.clear();
  }
  int Day() const { return ctl->playerData->day; }
  CityItem* City(int i) { return map->cityNodes[static_cast<size_t>(i)].Get(); }
  // Keeps the posting order and repeats, so a second arrival at the same city is visible to the
  // tests.
  std::vector<CityItem*> Arrivals() const {
    std::vector<CityItem*> out;
    for (const auto& p : posts)
      if (p.type == MsgCenter::Type::City_GetTo) out.push_back(*PayloadAs<CityItem*>(p.payload));
    return out;
  }
  // Runs frames until the journey panel hides; records the days passed at every tick.
  void Travel() {
    // The ten-second limit turns a journey that does not end into a failure instead of a hang.
    ASSERT_TRUE(engine::Engine::Get().RunUntil([this] { return !journey->IsShown(); }, 10.0));
    Step();
  }

  CityMapPanel* map = nullptr;
  TimePassPanel* pass = nullptr;
  TimeProgressPanel2* journey = nullptr;
};

// Four steps give three days because the last tick closes the panel without passing one. The
// labels are the start text and then 25, 50 and 75 percent; 100% is not shown. The set folds the
// many frames that show the same label into one entry.
TEST_F(TimePanelTest, FourStepsPassThreeDaysWithTheirPercentages) {
  const int start = Day();
  int finished = 0;
  std::set<std::string> shown;
  pass->OpenTimePass(4, [&] { ++finished; });
  EXPECT_EQ(pass->touxiang->sprite, "images/icons/hero_face");
  while (pass->IsShown()) {
    Step();
    shown.insert(pass->textTime->text);
    ASSERT_LT(engine::Time::FrameCount(), 1000);
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Day() - start, 3);
  EXPECT_EQ(shown, (std::set<std::string>{std::string(TimePassPanel::kStartText), "25%", "50%", "75%"}));
}

TEST_F(TimePanelTest, ZeroOrOneStepEndsAfterOneTickWithoutADay) {
  for (int n : {0, 1}) {
    const int start = Day();
    int finished = 0;
    pass->OpenTimePass(n, [&] { ++finished; });
    // Zero is raised to one step, and one step passes 1 - 1 = 0 days, so both counts behave alike.
    EXPECT_EQ(pass->stepCount, 1);
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return finished > 0; }, 1.0));
    EXPECT_FALSE(pass->IsShown());
    EXPECT_EQ(Day(), start) << n;
    EXPECT_EQ(pass->textTime->text, TimePassPanel::kStartText);
  }
}

TEST_F(TimePanelTest, PausedTimeStillRunsThePanelsToTheEnd) {
  // The pause holds the day counter but not the panels: the callback still fires and the arrival
  // is still posted, so a caller waiting on either is not stuck.
  ctl->isPauseTime = true;
  const int start = Day();
  int finished = 0;
  pass->OpenTimePass(3, [&] { ++finished; });
  ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return finished > 0; }, 2.0));
  journey->ShowProgressFor(City(0), City(2), false);
  Travel();
  EXPECT_EQ(Day(), start);
  EXPECT_EQ(Arrivals(), std::vector<CityItem*>{City(2)});
}

TEST_F(TimePanelTest, ThreeDayJourneyArrivesOnceOnTheTenthTick) {
  EXPECT_EQ(CityItem::RingDistance(3), 3);
  // Nine places one way round ten cities is one place the other way.
  EXPECT_EQ(CityItem::RingDistance(9), 1);  // round the other way
  const int start = Day();
  std::vector<int> daysAtTick;
  journey->ShowProgressFor(City(0), City(3), false);
  EXPECT_EQ(journey->dayCount, 3);
  // The slider's range is the day count, yet the journey ends well before its maximum. Each tick
  // adds about 0.2, so ten ticks bring it to just over 2, one below the maximum of 3, and there
  // the third day passes.
  EXPECT_EQ(journey->sld->MaxValue(), 3.0f);
  float last = 0;
  while (journey->IsShown()) {
    Step();
    // A tick is recognised by the slider moving, since many frames pass between two ticks.
    if (journey->sld->Value() != last) {
      last = journey->sld->Value();
      daysAtTick.push_back(Day() - start);
    }
    ASSERT_LT(daysAtTick.size(), 20u);
  }
  // Days pass at ticks 1, 6 and 10; the single-precision sum passes 2 at tick 10.
  EXPECT_EQ(daysAtTick, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 3}));
  EXPECT_EQ(Arrivals(), std::vector<CityItem*>{City(3)});
  // Runs on after the panel is hidden to show that the arrival is not posted a second time.
  engine::Engine::Get().RunFor(0.5);
  EXPECT_EQ(Arrivals().size(), 1u);
}

// Nothing beneath a journey takes a tap (the dialogue of the city left behind could start a
// battle), and a battle that runs all the same holds its days: no arrival mid-fight.
TEST_F(TimePanelTest, AJourneyDrawsOverEveryScreenAndWaitsForARunningBattle) {
  // Created after the journey panel, so it would be drawn over it; showing the journey must move
  // the panel behind this sibling in the order.
  engine::Object* later = canvas->CreateChild("chapterView");
  journey->ShowProgressFor(City(0), City(3), false);
  EXPECT_GT(journey->GetObject()->SiblingIndex(), later->SiblingIndex());
  engine::Object* battle = canvas->CreateChild("btlCtl");
  ctl->btlCtl = battle->AddComponent<BtlCtl>();
  const int start = Day();
  engine::Engine::Get().RunFor(2.0);
  EXPECT_TRUE(journey->IsShown());
  // Zero means that not even the first tick ran, so the battle holds the journey from its start.
  EXPECT_EQ(journey->sld->Value(), 0.0f);
  EXPECT_EQ(Day(), start);
  EXPECT_TRUE(Arrivals().empty());
  // An inactive battle object counts as over, even though ctl->btlCtl still points to it.
  battle->SetActive(false);  // the battle is over: the road goes on
  Travel();
  EXPECT_EQ(Day() - start, 3);
  EXPECT_EQ(Arrivals(), std::vector<CityItem*>{City(3)});
}

TEST_F(TimePanelTest, ShortAndOwnCityJourneys) {
  journey->ShowProgressFor(City(0), City(5), true);
  // City 5 lies five places away; with the last argument true the trip takes 4 days.
  EXPECT_EQ(journey->dayCount, 4);
  Travel();
  const int start = Day();
  journey->ShowProgressFor(City(0), City(0), false);
  // A trip to the city one is already in has distance 0 but still counts as one day, and that day
  // passes on the first tick.
  EXPECT_EQ(journey->dayCount, 1);
  Travel();
  EXPECT_NEAR(journey->sld->Value(), 0.2f, 1e-6);  // the first tick arrives
  EXPECT_EQ(Day() - start, 1);
  EXPECT_EQ(Arrivals(), (std::vector<CityItem*>{City(5), City(0)}));
}

TEST_F(TimePanelTest, DefenceWaveEndsBothPanelsAtTheCurrentCity) {
  int finished = 0;
  pass->OpenTimePass(20, [&] { ++finished; });
  journey->ShowProgressFor(City(0), City(4), false);
  Step();
  // Removes what the first frame posted, so the two arrivals below come from the wave messages.
  posts.clear();
  pass->OnPanelMessage(MsgCenter::Type::Wave_Baowei, {});
  journey->OnPanelMessage(MsgCenter::Type::Wave_Baowei, {});
  EXPECT_FALSE(pass->IsShown());
  EXPECT_FALSE(journey->IsShown());
  // Each panel posts an arrival at city 0, the current city, although the journey was heading for
  // city 4. The wait's callback is dropped: finished stays 0 even after another second.
  EXPECT_EQ(Arrivals(), (std::vector<CityItem*>{City(0), City(0)}));
  journey->OnPanelMessage(MsgCenter::Type::Wave_Baowei, {});  // hidden: nothing
  engine::Engine::Get().RunFor(1.0);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Arrivals().size(), 2u);
}

// The walking menu's travel and a paid fare go through the journey panel: the city's event
// (Map_Change) opens only after the ring distance's days have passed, and a defence wave on
// the way leaves the player where he was.
TEST_F(TimePanelTest, APaidJourneyOpensTheCityOnlyAfterItsDays) {
  // The city's menu choice reaches the journey panel through this field.
  ctl->timeLayout = journey;
  // 1000 covers both fares of this test, 300 and then 400.
  Player().AddStoredInt2Capped(1000, true);
  const int start = Day();
  City(3)->OnMenuChoice(1, 300);
  EXPECT_TRUE(journey->IsShown());
  EXPECT_EQ(Count(MsgCenter::Type::Map_Change), 0);
  Travel();
  EXPECT_EQ(Day() - start, 3);
  // Collects both message types in one list, because separate counts would not show that the
  // arrival comes before the city opens.
  std::vector<std::string> order;
  for (const auto& p : posts) {
    if (p.type == MsgCenter::Type::City_GetTo) order.push_back("arrive");
    if (p.type == MsgCenter::Type::Map_Change) order.push_back("enter " + std::to_string(*PayloadAs<int>(p.payload)));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"arrive", "enter 3"}));

  posts.clear();
  City(4)->OnMenuChoice(1, 400);
  Step();
  journey->OnPanelMessage(MsgCenter::Type::Wave_Baowei, {});
  engine::Engine::Get().RunFor(1.0);
  EXPECT_EQ(Count(MsgCenter::Type::Map_Change), 0);
  // The wave ends the trip at city 0, which is still the current city because nothing in this test
  // has changed map->currentCity since the set-up.
  EXPECT_EQ(Arrivals(), std::vector<CityItem*>{City(0)});
}

}  // namespace
}  // namespace game::test
