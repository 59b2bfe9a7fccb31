#include "battle/BtlUIHandle.h"

#include "battle/BtlCtl.h"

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

}  // namespace game
