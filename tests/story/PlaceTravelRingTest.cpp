// The travel task: the ring of cities and the travel offer.

#include <gtest/gtest.h>

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/DialogTemplates.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "data/ProgressCounters.h"
#include "engine/Prefs.h"
#include "missions/BtlChallengeTask.h"
#include "story/PlaceTravelTask.h"
#include "story/StoryManager.h"
#include "story/TaskTestSupport.h"
#include "story/WrappedTask.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

// A city's event that counts what the travel task asks of it.
class CountingEvent : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;
  // Returns false after adding its line, yet the travel task that called it still reports true
  // from its own TryStart.
  bool TryStart() override {
    ++starts;
    AddDialogueLine(std::string(DialogKeys::kNarrator), "城中一景");
    return false;
  }
  // Keeps the types in order of arrival and drops the payload, so a test can check both which
  // messages came and how often.
  void OnGameMessage(MsgCenter::Type type, const std::any& /*payload*/) override { heard.push_back(type); }
  int starts = 0;
  std::vector<MsgCenter::Type> heard;
};

// A sect's challenge event whose menu is one line, so its place in the queue shows.
class MenuChallenge : public BtlChallengeTask {
 public:
  using BtlChallengeTask::BtlChallengeTask;
  static constexpr const char* kMenuLine = "门派菜单";
  // The line lands in the travel task's queue, where the last test compares its place with the
  // line for a lost battle.
  void StartChallenge() override {
    ++menus;
    AddDialogueLine(std::string(DialogKeys::kNarrator), kMenuLine);
  }
  int menus = 0;
};

// Builds a map of eight cities in a ring and a travel task over it. Tests set cityIndex, enter the
// place, and then drive the task with TryStart, with the choice handlers or with game messages,
// reading the results from its queue and from the player's progress counters.
class PlaceTravelRingTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    // The counters are shared by the travel task and the tests, so every test begins with new
    // ones.
    Player().progress = std::make_shared<ProgressCounters>();
    map = canvas->CreateChild("map")->AddComponent<CityMapPanel>();
    ctl->bigMap = map;
    for (int i = 0; i < 8; ++i) {
      CityItem* city = canvas->CreateChild("城" + std::to_string(i))->AddComponent<CityItem>();
      // Index, node name and city info agree, so a label such as 城3 in an option identifies city
      // 3.
      city->index = i;
      city->ctyInfo = CtyInfo::Construct("城" + std::to_string(i));
      map->cityNodes.emplace_back(city);
    }
    // Made after the cities, because the ring is taken from the map when the task is built.
    travel = Travel();
  }
  // Every city of the ring gets a counting event.
  void GiveEvents() {
    for (auto& ref : map->cityNodes) {
      // The holder is captured by value, so it lives as long as the maker does and keeps the last
      // event made for this city. It is needed because the local variable is gone after the loop
      // round.
      auto event = std::make_shared<std::shared_ptr<CountingEvent>>();
      // Makes a new event on every entry and passes on the parent it is given.
      ref->eventMaker = [this, event](const std::shared_ptr<PlotEvent>& parent) {
        *event = std::make_shared<CountingEvent>(ctl, parent);
        return *event;
      };
    }
  }
  // Needs GiveEvents and then an entered city: the cast is unchecked and expects a CountingEvent
  // there. After a change of city it gives the new city's event.
  CountingEvent& Event() { return static_cast<CountingEvent&>(*travel->GetPlaceEvent()); }
  // Gives an empty list when the step at that position is not a choice, so a wrong step fails the
  // comparison. The position must lie inside the queue.
  std::vector<std::string> Options(size_t at = 0) {
    auto it = std::next(travel->GetStepQueue()->begin(), static_cast<long>(at));
    auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(*it);
    return choice ? choice->options : std::vector<std::string>{};
  }
  // The queue must not be empty; the result is null if its last step is something else.
  std::shared_ptr<ChoiceDialogRequest> LastChoice() {
    return std::dynamic_pointer_cast<ChoiceDialogRequest>(travel->GetStepQueue()->back());
  }
  ProgressCounters& Progress() { return *Player().progress; }
  // Goes through the constructor and not Create, so no city is entered yet and the test picks the
  // index itself. The ring has to be filled in by hand for the same reason.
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
  // The first two rows cross the ends of the ring: before city 0 comes 7, and after city 7 comes
  // 0.
  for (const Case& c : {Case{0, 7, 1}, Case{7, 6, 0}, Case{3, 2, 4}}) {
    // A fresh task for each row, so the first step is that row's offer.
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
  // Both counters start away from zero, so the reset on entering a city can be seen.
  Player().progress->SetValue3(4);
  Player().progress->SetValue2(2);
  travel->cityIndex = 0;
  travel->OfferTravel();
  // Option 0 is the previous city, which from city 0 is city 7.
  std::dynamic_pointer_cast<ChoiceDialogRequest>(travel->GetFirstStep())->onChoice(0, {});
  EXPECT_EQ(travel->cityIndex, 7);
  EXPECT_EQ(map->GetCurrentCity(), map->cityNodes[7].Get());
  EXPECT_EQ(Player().progress->value3, 0);
  EXPECT_EQ(Player().progress->value2, 0);
  // No event maker was given to this city, so entering it leaves the task without a place event.
  EXPECT_EQ(travel->GetPlaceEvent(), nullptr);

  auto event = std::make_shared<PlotEvent>(ctl, nullptr);
  // Returns an event made beforehand, so the test can check that the task keeps this very object.
  map->cityNodes[1]->eventMaker = [event](const std::shared_ptr<PlotEvent>&) { return event; };
  travel->cityIndex = 1;
  travel->EnterPlace(false);
  EXPECT_EQ(travel->GetPlaceEvent(), event);
}

TEST_F(PlaceTravelRingTest, CreateStartsAtTheMapsCurrentCityWithItsEvent) {
  GiveEvents();
  // The city is selected before Create, which takes its starting index from the map and enters
  // that city at once, unlike the Travel helper.
  map->SelectCity(5);
  ctl->bigMap = map;
  travel = PlaceTravelTask::Create(ctl, nullptr);
  EXPECT_EQ(travel->cityIndex, 5);
  ASSERT_TRUE(travel->GetPlaceEvent());
  EXPECT_EQ(travel->GetCityInfo(), map->cityNodes[5]->ctyInfo);
  EXPECT_EQ(travel->CityLabel(), "城5");
}

// The visit loop: the city's own choices on steps 0 and those not a multiple of 5 while
// the city has stock room; the travel offer on a multiple of 5, with the explore option
// until the stage reaches the event's threshold.
TEST_F(PlaceTravelRingTest, TheVisitLoopRunsTheCitysChoicesThenOffersTravel) {
  GiveEvents();
  travel->cityIndex = 2;
  travel->EnterPlace(false);
  CtyInfo& city = *map->cityNodes[2]->ctyInfo;
  // Step 4 is not a multiple of 5, so this call runs the city's event. It also moves the step to
  // 5, adds one to the city's stock and lets a day pass.
  Progress().SetValue3(4);
  const int day = Player().day;
  EXPECT_TRUE(travel->TryStart());
  EXPECT_EQ(Event().starts, 1);
  EXPECT_EQ(Progress().value3, 5);
  EXPECT_EQ(city.stock, 1);
  EXPECT_EQ(Player().day, day + 1);

  // Cleared so that the next offer stands first in the queue, where Options looks by default.
  travel->ClearSteps();
  EXPECT_TRUE(travel->TryStart());
  // Step 5 is a multiple of 5: travel is offered and the event is not started again.
  EXPECT_EQ(Event().starts, 1);
  EXPECT_EQ(Options(),
            (std::vector<std::string>{"向西前往城1", std::string(PlaceTravelTask::kExploreOption), "向东前往城3"}));
  // Exploring raises the stage to 1 and the step to 6, and starts the city's event a second time.
  LastChoice()->onChoice(1, {});  // explore
  EXPECT_EQ(Progress().value2, 1);
  EXPECT_EQ(Progress().value3, 6);
  EXPECT_EQ(Event().starts, 2);

  // The stage at the threshold: only the two cities.
  travel->ClearSteps();
  // The threshold is read from the event itself, and step 10 brings the travel offer round again;
  // with the stage this high the explore option is left out.
  Progress().SetValue2(Event().stageThreshold);
  Progress().SetValue3(10);
  travel->TryStart();
  EXPECT_EQ(Options(), (std::vector<std::string>{"向西前往城1", "向东前往城3"}));
  // With explore gone, option 1 is the eastern city, so the task moves from 2 to 3 and both
  // counters go back to zero.
  LastChoice()->onChoice(1, {});
  EXPECT_EQ(travel->cityIndex, 3);
  EXPECT_EQ(Progress().value3, 0);
  EXPECT_EQ(Progress().value2, 0);
}

TEST_F(PlaceTravelRingTest, AFullCityOffersOnlyTravelWithItsLineAndAPlainCityOnlyTravel) {
  GiveEvents();
  travel->cityIndex = 0;
  travel->EnterPlace(false);
  CtyInfo& city = *map->cityNodes[0]->ctyInfo;
  // Adding a whole cap's worth fills the city whatever the cap is.
  city.AddCityStock(city.GetStockCap());
  Progress().SetValue3(1);  // not a multiple of 5, but no stock room
  EXPECT_TRUE(travel->TryStart());
  EXPECT_EQ(Event().starts, 0);
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(travel->GetFirstStep());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, PlaceTravelTask::kStockFullLine);
  // The line about the full stock is step 0, so the choice is read at position 1.
  EXPECT_EQ(Options(1), (std::vector<std::string>{"向西前往城7", "向东前往城1"}));

  map->cityNodes[4]->eventMaker = nullptr;  // a plain city
  travel->cityIndex = 4;
  travel->EnterPlace(true);
  // Entering may queue steps of its own, so the queue is emptied before counting what TryStart
  // adds.
  travel->ClearSteps();
  EXPECT_TRUE(travel->TryStart());
  // A plain city gets the choice alone, without the line about stock.
  ASSERT_EQ(travel->StepCount(), 1u);
  EXPECT_EQ(Options(), (std::vector<std::string>{"向西前往城3", "向东前往城5"}));
  // Messages meant for the city's event go nowhere.
  travel->OnGameMessage(MsgCenter::Type::Update_Citys, {});
}

TEST_F(PlaceTravelRingTest, MapChangeClearsTheQueueEntersTheCityFreshAndRestartsTheView) {
  DialogTemplates::Register();
  DialogBox* box = DialogBox::Build(canvas);
  ctl->chapterView = box;
  GiveEvents();
  // Built again after the events are in place, then entered, so there is an old city event, an old
  // line and used counters for the map change to replace.
  travel = Travel();
  travel->EnterPlace(false);
  travel->AddDialogueLine("旁白", "旧的一句");
  Progress().SetValue3(7);
  Progress().SetValue2(1);
  // The payload is the index of the new city as an int.
  travel->OnGameMessage(MsgCenter::Type::Map_Change, 3);
  EXPECT_EQ(travel->cityIndex, 3);
  EXPECT_EQ(map->GetCurrentCity(), map->cityNodes[3].Get());
  EXPECT_EQ(Progress().value3, 0);
  EXPECT_EQ(Progress().value2, 0);
  EXPECT_EQ(travel->StepCount(), 0u);
  // The view plays the travel task itself, not the event of the new city.
  EXPECT_EQ(box->PlayedEvent(), travel);
  EXPECT_TRUE(box->IsShowing());
  // The new city's event hears the message too.
  EXPECT_EQ(Event().heard, std::vector<MsgCenter::Type>{MsgCenter::Type::Map_Change});
}

TEST_F(PlaceTravelRingTest, StoryEndAndALostStoryBattleClearTheQueue) {
  GiveEvents();
  travel->EnterPlace(false);
  travel->AddDialogueLine("旁白", "旧的一句");
  // The key is set to 1 so that its reset to 0 shows. The fallback of -1 in the later read tells a
  // stored 0 from a missing key.
  engine::Prefs::Get().SetInt(std::string(RunState::kTeamResetKey), 1);
  travel->OnGameMessage(MsgCenter::Type::Story_End, {});
  EXPECT_EQ(travel->StepCount(), 0u);
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(RunState::kTeamResetKey), -1), 0);

  // Lost in a story scene: one line, on the travel task's queue.
  GameGlobals::storySceneActive = true;
  GameGlobals::healAllowed = false;
  travel->AddDialogueLine("旁白", "旧的一句");
  travel->OnGameMessage(MsgCenter::Type::JQDead, {});
  EXPECT_FALSE(GameGlobals::storySceneActive);
  EXPECT_TRUE(GameGlobals::healAllowed);
  // The old line is gone and the lost line took its place, hence one step and not two.
  ASSERT_EQ(travel->StepCount(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(travel->GetFirstStep())->text,
            PlaceTravelTask::kStoryLostLine);

  // Outside a story scene the city's event hears it before and after Chapter_Continue.
  posts.posts.clear();
  Event().heard.clear();
  travel->OnGameMessage(MsgCenter::Type::JQDead, {});
  // The event's list holds JQDead twice and nothing between; Chapter_Continue shows among the
  // posts instead.
  EXPECT_EQ(Event().heard, (std::vector<MsgCenter::Type>{MsgCenter::Type::JQDead, MsgCenter::Type::JQDead}));
  EXPECT_EQ(posts.Count(MsgCenter::Type::Chapter_Continue), 1);
}

// The harbour city's event: its intro, then back to the travel offer or away by boat.
TEST_F(PlaceTravelRingTest, TheWrappedEventOffersTheWayBackOrTheBoat) {
  map->cityNodes[6]->eventMaker = [this](const std::shared_ptr<PlotEvent>& parent) {
    return WrappedTask::Create(ctl, map->cityNodes[6].Get(), parent);
  };
  travel->cityIndex = 6;
  travel->EnterPlace(false);
  // Entering the place is enough to queue the intro and the choice on the travel task; TryStart
  // has not been called yet.
  ASSERT_EQ(travel->StepCount(), 2u);
  auto intro = std::dynamic_pointer_cast<ConfirmDialogRequest>(travel->GetFirstStep());
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->text, std::string(WrappedTask::kIntroText) + "城6");
  EXPECT_EQ(travel->GetPlaceEvent()->GetCity(), map->cityNodes[6].Get());
  EXPECT_EQ(travel->GetPlaceEvent()->GetCityInfo(), map->cityNodes[6]->ctyInfo);
  auto choice = LastChoice();
  EXPECT_EQ(choice->options,
            (std::vector<std::string>{std::string(DialogKeys::kLeaveOption), std::string(WrappedTask::kBoatOption)}));
  EXPECT_FALSE(choice->intercepts);

  // Asked again, the same choice.
  travel->ClearSteps();
  // Starting the event again queues its choice once more, so a player who comes back to it finds
  // the same two ways on.
  EXPECT_TRUE(travel->GetPlaceEvent()->TryStart());
  EXPECT_EQ(LastChoice()->options, choice->options);

  travel->ClearSteps();
  // The choice taken earlier is still held here, so its handler works after the queue was cleared.
  // Leaving brings the offer of the neighbours of city 6.
  choice->onChoice(0, {});
  EXPECT_EQ(Options(), (std::vector<std::string>{"城5（向西）", "城7（向东）"}));

  // Set to none first, so the boat afterwards can only come from the choice.
  GameGlobals::transport = YunshuType::None;
  choice->onChoice(1, {});
  EXPECT_EQ(GameGlobals::transport, YunshuType::Chuan);
  EXPECT_TRUE(map->canClickCity);
}

// A city's opening: a first visit speaks the given line, a later one the fixed line; at
// the story's city the step's scene starts instead.
TEST_F(PlaceTravelRingTest, TheCityIntroFollowsTheVisitAndTheStory) {
  // An event without a parent, so its lines are read from its own queue.
  auto event = std::make_shared<PlotEvent>(ctl, nullptr);
  // A city that is not the story's, which keeps the first half on the plain visit lines.
  event->cityInfo = CtyInfo::Construct("别处");
  ctl->storyManager = std::make_shared<StoryManager>();
  // The texts must be built before GetStoryText is asked for the story's city further down.
  ctl->storyManager->BuildStoryTexts();
  event->AddCityIntro("旁白", "初来乍到");
  // The step counter decides: at 0 the given line is spoken, at 2 the fixed line for a later
  // visit.
  Progress().SetValue3(2);
  event->AddCityIntro("旁白", "初来乍到");
  ASSERT_EQ(event->StepCount(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(event->GetFirstStep())->text, "初来乍到");
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(event->GetStepQueue()->back())->text,
            PlotEvent::kRevisitLine);
  EXPECT_FALSE(GameGlobals::storySceneActive);

  event->ClearSteps();
  // Back to a first visit, so the given line would be spoken here if the story did not take over.
  Progress().SetValue3(0);
  // The city now carries the name the story manager gives for the current step, which is what
  // starts the scene.
  event->cityInfo = CtyInfo::Construct(ctl->storyManager->GetStoryText());
  event->AddCityIntro("旁白", "初来乍到");
  EXPECT_TRUE(GameGlobals::storySceneActive);
  for (const auto& step : *event->GetStepQueue()) {
    auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step);
    // Steps that are not plain lines cast to null and pass; the check only rules out the given
    // line.
    EXPECT_FALSE(line && line->text == "初来乍到");
  }
}

// After the story step ends, or is lost in a story scene, a sect's challenge starts again
// behind the step's line, unless the player stays in the city; other city events are left alone.
TEST_F(PlaceTravelRingTest, TheStoryStepsEndReopensTheSectChallengeUnlessThePlayerStays) {
  struct Row {
    MsgCenter::Type type;
    bool storyScene;
    int stayFlag;
    int menus;
  };
  // Columns are the message, whether a story scene runs, the stay flag and the expected number of
  // menus. The last row is a battle lost outside a story scene: the flag is 0, yet no menu opens.
  const Row rows[] = {{MsgCenter::Type::Story_End, false, 0, 1},
                      {MsgCenter::Type::Story_End, false, 1, 0},
                      {MsgCenter::Type::JQDead, true, 0, 1},
                      {MsgCenter::Type::JQDead, true, 1, 0},
                      {MsgCenter::Type::JQDead, false, 0, 0}};
  for (const Row& row : rows) {
    const int type = static_cast<int>(row.type);
    // Replaced for each row, so the menu count starts at zero every time.
    map->cityNodes[2]->eventMaker = [this](const std::shared_ptr<PlotEvent>& parent) {
      return std::make_shared<MenuChallenge>(ctl, map->cityNodes[2].Get(), parent);
    };
    travel = Travel();
    travel->cityIndex = 2;
    travel->EnterPlace(false);
    // The cast relies on the maker just set. The reference is kept across the message, during
    // which the task stays in city 2.
    auto& challenge = static_cast<MenuChallenge&>(*travel->GetPlaceEvent());
    travel->AddDialogueLine("旁白", "旧的一句");
    // The stay flag is read from the fourth counter and must be set before the message is sent.
    Progress().SetValue4(row.stayFlag);
    GameGlobals::storySceneActive = row.storyScene;
    travel->OnGameMessage(row.type, {});
    EXPECT_EQ(challenge.menus, row.menus) << type << " flag " << row.stayFlag;
    std::vector<std::string> texts;
    for (const auto& step : *travel->GetStepQueue()) {
      if (auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step)) texts.push_back(line->text);
    }
    // Builds the queue by rule. A battle lost in a scene with flag 0 gives the lost line and then
    // the menu; a story end with flag 0 gives the menu alone, and with flag 1 nothing. The old
    // line survives only in the last row.
    std::vector<std::string> expected;
    if (row.storyScene) expected.emplace_back(PlaceTravelTask::kStoryLostLine);
    if (row.menus > 0) expected.emplace_back(MenuChallenge::kMenuLine);
    if (row.type == MsgCenter::Type::JQDead && !row.storyScene) expected = {"旧的一句"};
    EXPECT_EQ(texts, expected) << type << " flag " << row.stayFlag;
  }

  // A city event of another kind gets no challenge start and the step still ends.
  GiveEvents();
  // A new task, so the city is entered with the counting event in place of the challenge.
  travel = Travel();
  travel->EnterPlace(false);
  Progress().SetValue4(0);
  travel->OnGameMessage(MsgCenter::Type::Story_End, {});
  EXPECT_EQ(travel->StepCount(), 0u);
}

}  // namespace
}  // namespace game::test
