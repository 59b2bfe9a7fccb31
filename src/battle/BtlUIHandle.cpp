#include "battle/BtlUIHandle.h"

#include "battle/BtlAI.h"
#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "engine/Button.h"
#include "engine/Object.h"

namespace game {

std::shared_ptr<BtlUIHandle> BtlUIHandle::Construct(BtlCtl* ctl) {
  auto panel = std::make_shared<BtlUIHandle>();
  panel->btlCtl = ctl;
  if (ctl != nullptr) ctl->btlUIHandle = panel;
  return panel;
}

namespace {

BtlUnit* HeroOf(const BtlCtl* ctl) { return ctl != nullptr ? ctl->mHero.Get() : nullptr; }

}  // namespace

void BtlUIHandle::StopAutoBattle() {
  if (BtlUnit* hero = HeroOf(btlCtl.Get()); hero != nullptr && hero->btlAI) hero->btlAI->isAuto = false;
  autoLabelShown = false;
}

void BtlUIHandle::StartAutoBattle() {
  BtlCtl* ctl = btlCtl.Get();
  BtlUnit* hero = HeroOf(ctl);
  autoLabelShown = true;
  if (hero == nullptr || !hero->btlAI) return;
  hero->btlAI->isAuto = true;
  baffleOn = true;
  // The player's turn passes to the AI (it does nothing while an action runs).
  if (ctl->mCurrUnit.Get() == hero) hero->btlAI->DecideAction();
}

void BtlUIHandle::SetBaffle(bool on) { baffleOn = on || (btlCtl && btlCtl->IsHeroAuto()); }

void BtlUIHandle::SelectItem(const std::shared_ptr<ItemData>& item, bool /*flag*/) {
  selectedItem = item;
  ++playerTurns;
}

void BtlUIHandle::ClearTargets() {
  movePointsLit = false;
  BtlCtl* ctl = btlCtl.Get();
  if (ctl == nullptr) return;
  for (BtlUnit* u : ctl->ActiveUnits()) {
    if (engine::Button* b = u->btnAtk.Get()) b->GetObject()->SetActive(false);
    if (engine::Button* b = u->btnBuffer.Get()) b->GetObject()->SetActive(false);
  }
}

void BtlUIHandle::RequestLeave(BtlMapPoint* point) {
  leavePoint = point;
  ++leaveRequests;
}

void BtlUIHandle::AddItemButton(const std::shared_ptr<ItemData>& item) {
  itemButtons.push_back(item);
  if (btlCtl == nullptr) return;
  if (engine::Object* row = btlCtl->layoutItemsTr.Get()) row->CreateChild("btnItem");
}

void BtlUIHandle::ScrollToPoint(BtlMapPoint* point) { scrolledTo = point; }

void BtlUIHandle::ShowBattleMessage(const std::string& text, float seconds) {
  battleMessage = text;
  battleMessageSeconds = seconds;
}

void BtlUIHandle::UseItemOn(BtlUnit* unit) { usedOn = unit; }

}  // namespace game
