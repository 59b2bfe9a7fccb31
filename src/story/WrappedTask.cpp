#include "story/WrappedTask.h"

#include <string>

#include "core/DialogKeys.h"
#include "core/GameGlobals.h"
#include "story/PlaceTravelTask.h"
#include "world/CityItem.h"

namespace game {

std::shared_ptr<WrappedTask> WrappedTask::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto task = std::make_shared<WrappedTask>(ctl, city, parent);
  task->wrappedParent = parent;
  // The node is the travel task's current city: the label is the one its travel offers
  // show, and without a node the record comes from there too.
  std::string label = city != nullptr ? city->GetLabelText() : std::string();
  if (auto travel = std::dynamic_pointer_cast<PlaceTravelTask>(parent)) {
    label = travel->CityLabel();
    if (!task->cityInfo) task->cityInfo = travel->GetCityInfo();
  }
  task->AddCityIntro(std::string(DialogKeys::kNarrator), std::string(kIntroText) + label);
  task->QueueChoice();
  return task;
}

bool WrappedTask::TryStart() {
  QueueChoice();
  return true;
}

void WrappedTask::QueueChoice() {
  auto choice = AddChoiceStep({std::string(DialogKeys::kLeaveOption), std::string(kBoatOption)});
  std::weak_ptr<PlotEvent> self = weak_from_this();
  choice->onChoice = [self](int option, const ChoiceButtons&) {
    if (auto task = std::static_pointer_cast<WrappedTask>(self.lock())) task->OnOfferChoice(option);
  };
}

void WrappedTask::OnOfferChoice(int option) {
  auto travel = std::dynamic_pointer_cast<PlaceTravelTask>(wrappedParent.lock());
  if (option == 0) {
    if (travel) {
      travel->OfferTravel();
    } else {
      // A harbour of the world map: leaving it opens the map.
      MsgCenter::GetInstance().Post(MsgCenter::Type::City_Leave);
    }
    return;
  }
  GameGlobals::transport = YunshuType::Chuan;
  if (travel && travel->ring.openMap) travel->ring.openMap(true);
}

}  // namespace game
