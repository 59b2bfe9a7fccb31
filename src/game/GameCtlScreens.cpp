// The controller's calls into the main screens that the battle makes: the battle reaches
// the screens through these, so it needs none of their headers.

#include "core/GameCtl.h"
#include "online/ArenaChampionPanel.h"
#include "online/CumulativeRankPanel.h"
#include "online/RandomChallengePanel.h"
#include "online/RankTabsPanel.h"
#include "panels/XlLayout.h"

namespace game {

void GameCtl::StartTrainingScreen() {
  if (xlLayout) xlLayout->StartTraining();
}

int GameCtl::CumulativeRankScore() const {
  RankTabsPanel* ranks = hdLayout.Get();
  return ranks != nullptr && ranks->ljLayout ? ranks->ljLayout->score : 0;
}

void GameCtl::ShowRankPanels() {
  RankTabsPanel* ranks = hdLayout.Get();
  if (ranks == nullptr) return;
  ranks->Show();
  if (ranks->ljLayout) ranks->ljLayout->Refresh();
}

bool GameCtl::HasArenaChampionPanel() const {
  RankTabsPanel* tabs = hdLayout.Get();
  return tabs != nullptr && tabs->lzLayout.Get() != nullptr;
}

void GameCtl::FinishArenaChallenge(int tier, int64_t score, std::function<void()> end) {
  RankTabsPanel* tabs = hdLayout.Get();
  ArenaChampionPanel* arena = tabs != nullptr ? tabs->lzLayout.Get() : nullptr;
  if (arena == nullptr) {
    if (end) end();
    return;
  }
  arena->FinishChallenge(tier, score, std::move(end));
}

void GameCtl::ShowNextChallengeFloor() {
  if (RandomChallengePanel* challenge = mjLayout.Get()) challenge->ShowNextFloor();
}

}  // namespace game
