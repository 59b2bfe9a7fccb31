// The travel task: the ring of cities and the travel offer.

#include <gtest/gtest.h>

#include "data/ProgressCounters.h"
#include "story/PlaceTravelTask.h"
#include "story/TaskTestSupport.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game::test {
namespace {

class PlaceTravelRingTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    Player().progress = std::make_shared<ProgressCounters>();
    map = canvas->CreateChild("map")->AddComponent<CityMapPanel>();
    ctl->bigMap = map;
    for (int i = 0; i < 8; ++i) {
      CityItem* city = canvas->CreateChild("c" + std::to_string(i))->AddComponent<CityItem>();
      city->index = i;
      city->cityName = "城" + std::to_string(i);
      map->cityNodes.emplace_back(city);
    }
    travel = Travel();
  }
  std::shared_ptr<PlaceTravelTask> Travel() {
    auto task = std::make_shared<PlaceTravelTask>(ctl, nullptr);
    task->ring = map->MakeTravelRing();
    return task;
  }
  CityMapPanel* map = nullptr;
  std::shared_ptr<PlaceTravelTask> travel;
};

TEST_F(PlaceTravelRingTest, TheOfferNamesThePreviousAndNextCityOfTheRing) {
  struct Case {
    int index, prev, next;
  };
  for (const Case& c : {Case{0, 7, 1}, Case{7, 6, 0}, Case{3, 2, 4}}) {
    travel = Travel();
    travel->cityIndex = c.index;
    travel->OfferTravel();
    auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(travel->GetFirstStep());
    ASSERT_TRUE(choice) << c.index;
    EXPECT_EQ(choice->options, (std::vector<std::string>{"城" + std::to_string(c.prev) + "（向西）",
                                                         "城" + std::to_string(c.next) + "（向东）"}))
        << c.index;
  }
}

TEST_F(PlaceTravelRingTest, ChoosingACityEntersItFreshAndAPlainCityHasNoEvent) {
  Player().progress->SetValue3(4);
  Player().progress->SetValue2(2);
  travel->cityIndex = 0;
  travel->OfferTravel();
  std::dynamic_pointer_cast<ChoiceDialogRequest>(travel->GetFirstStep())->onChoice(0, {});
  EXPECT_EQ(travel->cityIndex, 7);
  EXPECT_EQ(map->GetCurrentCity(), map->cityNodes[7].Get());
  EXPECT_EQ(Player().progress->value3, 0);
  EXPECT_EQ(Player().progress->value2, 0);
  EXPECT_EQ(travel->GetPlaceEvent(), nullptr);

  auto event = std::make_shared<PlotEvent>(ctl, nullptr);
  map->cityNodes[1]->eventMaker = [event](const std::shared_ptr<PlotEvent>&) { return event; };
  travel->cityIndex = 1;
  travel->EnterPlace(false);
  EXPECT_EQ(travel->GetPlaceEvent(), event);
}

}  // namespace
}  // namespace game::test
