#pragma once

// The battle operation panel of the hero. So far its making and the automatic-battle
// switch; the buttons and the hero's panel grow here.

#include <memory>

namespace game {

class BtlCtl;

class BtlUIHandle {
 public:
  // Makes the panel and stores it as the controller's btlUIHandle.
  static std::shared_ptr<BtlUIHandle> Construct(BtlCtl* ctl);

  BtlCtl* btlCtl = nullptr;  // the controller owns the panel
  bool autoBattle = false;
  bool autoLabelShown = false;

  // Switches the hero's automatic battle off and hides its label.
  void StopAutoBattle();
};

}  // namespace game
