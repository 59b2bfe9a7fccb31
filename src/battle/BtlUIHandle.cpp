#include "battle/BtlUIHandle.h"

#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "engine/Object.h"

namespace game {

std::shared_ptr<BtlUIHandle> BtlUIHandle::Construct(BtlCtl* ctl) {
  auto panel = std::make_shared<BtlUIHandle>();
  panel->btlCtl = ctl;
  if (ctl != nullptr) ctl->btlUIHandle = panel;
  return panel;
}

void BtlUIHandle::StopAutoBattle() {
  autoBattle = false;
  autoLabelShown = false;
}

void BtlUIHandle::StartAutoBattle() {
  autoBattle = true;
  autoLabelShown = true;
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
