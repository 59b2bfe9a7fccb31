#include "missions/CgHandlerGuide.h"

#include <string>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "story/BtlStoryTask.h"

namespace game {

void CgHandlerGuide::PrepareBattle(BtlInfo& info) {
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = true;
  info.AddGroupFromSpecs({std::string(kEnemySpec)});
}

bool CgHandlerGuide::OnCgBattleStart(BtlInfo& /*info*/) {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr) {
    if (auto hero = ctl->GetPlayerUnit()) hero->invulnerable = true;
  }
  BtlCtl* battle = btlCtl.Get();
  if (battle == nullptr) return false;
  if (engine::Object* place = battle->placeTr.Get()) anchor = place->Find(kAnchorName);
  if (battle->btlStoryTask) {
    battle->btlStoryTask->AddDialogueLine(std::string(kSpeaker), std::string(kOpeningLine),
                                          [this] { OnGuideDialogueDone(); });
    battle->btlStoryTask->ShowInChapterView();
  }
  return false;
}

void CgHandlerGuide::OnGuideDialogueDone() {
  if (BtlCtl* battle = btlCtl.Get()) battle->Resume();
  if (engine::Object* a = anchor.Get()) {
    if (engine::Object* marker = a->Find(kMarkerNames[0])) marker->SetActive(true);
  }
  ++step;
}

}  // namespace game
