#include "missions/CgHandlerGuide.h"

#include <memory>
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
    // The line may be clicked after the battle ended and dropped this handler.
    std::weak_ptr<CgHandler> self = weak_from_this();
    battle->btlStoryTask->AddDialogueLine(std::string(kSpeaker), std::string(kOpeningLine), [self] {
      if (auto handler = std::static_pointer_cast<CgHandlerGuide>(self.lock())) handler->OnGuideDialogueDone();
    });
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
