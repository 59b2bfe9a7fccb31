/*
 * Drives the journey round the ring of cities: each TryStart either lets the current city's event
 * queue its steps or queues the choice of where to go next. The ring's callbacks supply the map's
 * data, and the city's event is kept in wrapped. Two saved counters steer the choice: value3
 * counts the visit steps and value2 the explorations. Both go back to zero when the player moves
 * to a city, by a travel choice or by a Map_Change message.
 */
#include "story/PlaceTravelTask.h"

#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "missions/BtlChallengeTask.h"
#include "world/CtyInfo.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

ProgressCounters* Progress(GameCtl* ctl) {
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  return player != nullptr ? player->progress.get() : nullptr;
}

}  // namespace

std::shared_ptr<PlaceTravelTask> PlaceTravelTask::Create(GameCtl* ctl, CityItem* /*city*/) {
  auto task = std::make_shared<PlaceTravelTask>(ctl, nullptr);
  task->key = std::string(place::kC32);
  // The ring has to be attached before RingSize and ring.current are read; without it the count is
  // 0 and no city is entered.
  if (ctl != nullptr) ctl->AttachTravelRing(*task);
  const int count = task->RingSize();
  const int current = task->ring.current ? task->ring.current() : 0;
  // An index outside the ring falls back to city 0.
  task->cityIndex = current >= 0 && current < count ? current : 0;
  // Not fresh: the visit counters keep their values, so a resumed visit goes on where it stood,
  // and no save is requested.
  if (count > 0) task->EnterPlace(false);
  return task;
}

void PlaceTravelTask::GoTo(int index) {
  cityIndex = index;
  EnterPlace(true);
}

void PlaceTravelTask::OfferTravel() {
  const int count = RingSize();
  if (count < 1) return;
  // The ring wraps: with 5 cities and index 0, prev is 4 and next is 1.
  const int prev = PrevIndex(cityIndex, count);
  const int next = NextIndex(cityIndex, count);
  auto choice = AddChoiceStep({Label(prev) + std::string(kPrevSuffix), Label(next) + std::string(kNextSuffix)});
  // A strong pointer here would make a cycle, since the task's own queue holds this step.
  std::weak_ptr<PlotEvent> self = weak_from_this();
  choice->onChoice = [self, prev, next](int option, const ChoiceButtons&) {
    auto travel = std::static_pointer_cast<PlaceTravelTask>(self.lock());
    if (!travel) return;
    if (option == 0) travel->GoTo(prev);
    if (option == 1) travel->GoTo(next);
  };
}

void PlaceTravelTask::EnterPlace(bool fresh) {
  // The counters are reset before ring.enter, so the new city's event is made with a visit that
  // already reads as zero. The save request comes last and covers both the counters and the new
  // city.
  if (ProgressCounters* progress = Progress(gameCtl.Get()); fresh && progress != nullptr) {
    progress->SetValue4(0);
    progress->SetValue3(0);
    progress->SetValue2(0);
  }
  cityInfo = ring.record ? ring.record(cityIndex) : nullptr;
  wrapped = ring.enter ? ring.enter(cityIndex, shared_from_this()) : nullptr;
  if (fresh && gameCtl) gameCtl->RequestSave();
}

bool PlaceTravelTask::TryStart() {
  GameCtl* ctl = gameCtl.Get();
  ProgressCounters* progress = Progress(ctl);
  const int visit = progress != nullptr ? progress->value3 : 0;
  const int stage = progress != nullptr ? progress->value2 : 0;
  const int stock = cityInfo ? cityInfo->stock : 0;
  // Without player data the cap is 0, so the stock is never below it and a city with an event gets
  // the travel offer without exploring.
  const int stockValue = ctl != nullptr && ctl->playerData ? ctl->playerData->cityStockCap : 0;
  // A plain city has no choices of its own: only the travel offer.
  if (!wrapped) {
    QueueTravelChoice(false);
    return true;
  }
  // Visit counts 0 to 4 run the city's event, and count 5 brings the travel offer. Explore moves
  // the count to 6, so 6 to 9 run the event again and 10 brings the next offer. A stock at its cap
  // ends this early.
  if ((visit < 1 || visit % kVisitDivisor != 0) && stock < stockValue) {
    wrapped->TryStart();
    // Counted after the event has started: an AddCityIntro call made while it starts must still
    // read 0 on a first visit.
    if (progress != nullptr) progress->SetValue3(visit + 1);
    if (cityInfo) cityInfo->AddCityStock(1);
    if (ctl != nullptr && ctl->playerData) ctl->playerData->IncrementCounter();
    return true;
  }
  // True once stage reaches the threshold: with a threshold of 2, stages 0 and 1 still offer
  // exploring and stage 2 does not.
  const bool explored = wrapped->stageThreshold < stage + 1;
  if (explored || stock >= stockValue) {
    if (cityInfo && cityInfo->IsCityStockFull()) {
      AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kStockFullLine));
    }
    QueueTravelChoice(false);
  } else {
    QueueTravelChoice(true);
  }
  return true;
}

void PlaceTravelTask::QueueTravelChoice(bool withExplore) {
  const int count = RingSize();
  if (count < 1) return;
  const int prev = PrevIndex(cityIndex, count);
  const int next = NextIndex(cityIndex, count);
  const std::string prevText = Utils::FormatPlaces(kPrevFormat, {Label(prev)});
  const std::string nextText = Utils::FormatPlaces(kNextFormat, {Label(next)});
  std::vector<std::string> options{prevText, nextText};
  if (withExplore) options.insert(options.begin() + 1, std::string(kExploreOption));
  auto choice = AddChoiceStep(options);
  std::weak_ptr<PlotEvent> self = weak_from_this();
  // Exploring sits between the two directions, so the next city is option 2 with it and option 1
  // without it.
  const int nextOption = withExplore ? 2 : 1;
  choice->onChoice = [self, prev, next, withExplore, nextOption](int option, const ChoiceButtons&) {
    auto travel = std::static_pointer_cast<PlaceTravelTask>(self.lock());
    if (!travel) return;
    if (option == 0) {
      travel->GoTo(prev);
    } else if (option == nextOption) {
      travel->GoTo(next);
    } else if (withExplore && option == 1) {
      travel->Explore();
    }
  };
}

void PlaceTravelTask::Explore() {
  GameCtl* ctl = gameCtl.Get();
  if (ProgressCounters* progress = Progress(ctl); progress != nullptr) {
    // Raised before the event starts, so that ShowRandomChoices draws from the pool of the new
    // stage. Raising the visit count as well takes it off the multiple of five that brought the
    // travel offer.
    progress->SetValue2(progress->value2 + 1);
    progress->SetValue3(progress->value3 + 1);
  }
  if (wrapped) wrapped->TryStart();
  if (ctl != nullptr) ctl->RequestSave();
}

void PlaceTravelTask::StartDialog() {
  if (DialogBox* view = chapterView.Get(); view != nullptr) view->StartDialog(shared_from_this());
}

void PlaceTravelTask::StartChallengeEvent() {
  // The cast gives null for no event or one of another type, and then nothing starts.
  if (auto* challenge = dynamic_cast<BtlChallengeTask*>(wrapped.get())) challenge->StartUnlessBlocked();
}

void PlaceTravelTask::OnGameMessage(MsgCenter::Type type, const std::any& payload) {
  switch (type) {
    case MsgCenter::Type::Map_Change:
      if (const int* index = PayloadAs<int>(payload); index != nullptr && *index >= 0 && *index < RingSize()) {
        // The queue is shared with the event of the city being left, so its remaining steps are
        // dropped before the new city can queue its own. An index outside the ring moves nothing.
        ClearSteps();
        cityIndex = *index;
        EnterPlace(true);
        StartDialog();
      }
      break;
    case MsgCenter::Type::Story_End:
      ClearSteps();
      RunState::GetInstanceRun().SetTeamResetFlag(0);
      StartChallengeEvent();
      break;
    case MsgCenter::Type::JQDead:
      // AddCityIntro sets this flag when it starts a story scene, which tells a battle lost within
      // the scene from any other.
      if (GameGlobals::storySceneActive) {
        GameGlobals::storySceneActive = false;
        GameGlobals::healAllowed = true;
        // The scene that held the second mode's screens shut will not reach its close.
        GameGlobals::plotLock = false;
        RunState::GetInstanceRun().FlushPendingPrefs();
        ClearSteps();
        // Through the city's event when there is one; its steps land in this queue.
        PlotEvent* speaker = wrapped ? wrapped.get() : this;
        speaker->AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kStoryLostLine));
        StartChallengeEvent();
        StartDialog();
      } else {
        if (wrapped) wrapped->OnGameMessage(type, payload);
        MsgCenter::GetInstance().Post(MsgCenter::Type::Chapter_Continue);
      }
      break;
    default:
      break;
  }
  // The map change above may have made a new city event: it hears the message too.
  if (wrapped) wrapped->OnGameMessage(type, payload);
}

}  // namespace game
