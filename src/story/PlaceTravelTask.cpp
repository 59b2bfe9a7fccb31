#include "story/PlaceTravelTask.h"

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "world/PlaceLabels.h"

namespace game {

std::shared_ptr<PlaceTravelTask> PlaceTravelTask::Create(GameCtl* ctl, CityItem* /*city*/) {
  auto task = std::make_shared<PlaceTravelTask>(ctl, nullptr);
  task->key = std::string(place::kC32);
  return task;
}

void PlaceTravelTask::OnGameMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::JQDead || !GameGlobals::storyRunning) return;
  GameGlobals::storyRunning = false;
  GameGlobals::deployCheck = true;
  RunState::GetInstanceRun().FlushPendingPrefs();
}

void PlaceTravelTask::GoTo(int index) {
  cityIndex = index;
  EnterPlace(true);
}

void PlaceTravelTask::OfferTravel() {
  const int count = RingSize();
  if (count < 1) return;
  const int prev = PrevIndex(cityIndex, count);
  const int next = NextIndex(cityIndex, count);
  auto choice = AddChoiceStep({Label(prev) + std::string(kPrevSuffix), Label(next) + std::string(kNextSuffix)});
  std::weak_ptr<PlotEvent> self = weak_from_this();
  choice->onChoice = [self, prev, next](int option, const ChoiceButtons&) {
    auto travel = std::static_pointer_cast<PlaceTravelTask>(self.lock());
    if (!travel) return;
    if (option == 0) travel->GoTo(prev);
    if (option == 1) travel->GoTo(next);
  };
}

void PlaceTravelTask::EnterPlace(bool fresh) {
  PlayerData* player = gameCtl ? gameCtl->playerData.get() : nullptr;
  if (fresh && player != nullptr && player->progress) {
    player->progress->SetValue4(0);
    player->progress->SetValue3(0);
    player->progress->SetValue2(0);
  }
  wrapped = ring.enter ? ring.enter(cityIndex, shared_from_this()) : nullptr;
  if (fresh && gameCtl) gameCtl->RequestSave();
}

}  // namespace game
