#include "missions/BtlChallengeTask.h"

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"

namespace game {

std::shared_ptr<BtlChallengeTask> BtlChallengeTask::Create(GameCtl* ctl, CityItem* city,
                                                           const std::shared_ptr<PlotEvent>& parent) {
  return std::make_shared<BtlChallengeTask>(ctl, city, parent);
}

void BtlChallengeTask::StartUnlessBlocked() {
  GameCtl* ctl = gameCtl.Get();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  const ProgressCounters* progress = player != nullptr ? player->progress.get() : nullptr;
  if (progress == nullptr || progress->value4 == 0) StartChallenge();
}

}  // namespace game
