#include "missions/CgHandlerGuide.h"

#include <memory>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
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

engine::Object* CgHandlerGuide::Marker(int index) const {
  engine::Object* a = anchor.Get();
  return a != nullptr ? a->Find(kMarkerNames[static_cast<size_t>(index)]) : nullptr;
}

void CgHandlerGuide::OnGuideDialogueDone() {
  if (BtlCtl* battle = btlCtl.Get()) battle->Resume();
  if (engine::Object* marker = Marker(0)) marker->SetActive(true);
  ++step;
}

void CgHandlerGuide::OnCgNewRound() {
  if (step != 1) return;
  if (engine::Object* marker = Marker(0)) marker->SetActive(false);
  BtlCtl* battle = btlCtl.Get();
  BtlMapPoint* point = nullptr;
  if (battle != nullptr) {
    for (const auto& ref : battle->scenerys) {
      if (BtlMapPoint* p = ref.Get(); p != nullptr && p->GetObject()->Name() == kPointName) {
        point = p;
        break;
      }
    }
  }
  if (engine::Object* marker = Marker(1)) marker->SetActive(true);
  // Without the named point the unit is fielded where any spawn without a place goes.
  if (battle != nullptr && battle->allGroup.size() > 2 && battle->allGroup[2]) {
    battle->allGroup[2]->TrySpawnFromReserve(true, true, point);
  }
  ++step;
}

void CgHandlerGuide::OnCgUnitKilled(BtlUnit* unit) {
  BtlCtl* battle = btlCtl.Get();
  if (unit == nullptr || (battle != nullptr && battle->mHero.Get() == unit)) return;
  if (engine::Object* marker = Marker(1)) marker->SetActive(false);
  if (engine::Object* marker = Marker(2)) marker->SetActive(true);
  // The lesson is one wooden man: once he falls the battle ends, won, as any battle whose
  // enemies are gone; left waiting, a lesson played by itself would never end.
  if (battle == nullptr) return;
  if (BtlGroup* side = unit->mGroup.Get(); side != nullptr && side->reserve) side->reserve->clear();
  battle->CheckEnemiesGone();
}

bool CgHandlerGuide::OnCgBattleEnd() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl == nullptr) return false;
  if (auto hero = ctl->GetPlayerUnit()) hero->invulnerable = false;
  ctl->isPauseTime = false;
  return false;
}

}  // namespace game
