#pragma once

// The battle operation panel of the hero. So far its making, the automatic-battle switch
// (the hero's AI plays while its isAuto is set) and the operations the battle set-up and
// loop call, which keep what they were asked for the screen to draw; the buttons and the
// hero's panel grow here.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlMapPoint;
class BtlUnit;
class ItemData;

class BtlUIHandle {
 public:
  // Makes the panel and stores it as the controller's btlUIHandle.
  static std::shared_ptr<BtlUIHandle> Construct(BtlCtl* ctl);

  engine::Ref<BtlCtl> btlCtl;  // the controller owns the panel
  bool autoLabelShown = false;

  // Switches the hero's automatic battle off and hides its label.
  void StopAutoBattle();
  // Switches it on and shows its label; on the hero's turn its AI acts at once.
  void StartAutoBattle();
  // The input blocker: on, or (off asked) on only while the hero plays by itself.
  void SetBaffle(bool on);
  // The battle NPCs within the hero's reach show their buttons.
  void UpdateNpcReach() { ++npcReachUpdates; }
  // The free points in the hero's reach light up (or go dark).
  void HighlightMovePoints(bool on) { movePointsLit = on; }
  // The player's turn: the item is selected for the hero's next action.
  void SelectItem(const std::shared_ptr<ItemData>& item, bool /*flag*/);
  // The selected item's button turns white again.
  void ResetSelectedButtonColour() { ++buttonColourResets; }
  // Every unit's action buttons and the point highlight go.
  void ClearTargets();
  // The player asks to leave through an exit point. So far it is kept for the leave
  // dialogs.
  void RequestLeave(BtlMapPoint* point);
  // Rewrites the hero's skill texts.
  void RefreshSkillTexts() { ++skillTextRefreshes; }
  // A button for one of the hero's battle items in the item row.
  void AddItemButton(const std::shared_ptr<ItemData>& item);
  // Scrolls the map so that the point is in view.
  void ScrollToPoint(BtlMapPoint* point);
  // A battle message shown for the given seconds.
  void ShowBattleMessage(const std::string& text, float seconds);
  // Redraws the item buttons (seals grey theirs).
  void RefreshItemButtons() { ++itemButtonRefreshes; }
  // The selected item is used on a unit. So far the unit is kept for the item rules.
  void UseItemOn(BtlUnit* unit);

  // What the screen draws (and tests read).
  bool baffleOn = false;
  bool movePointsLit = false;
  int npcReachUpdates = 0;
  int buttonColourResets = 0;
  int playerTurns = 0;
  std::shared_ptr<ItemData> selectedItem;
  engine::Ref<BtlMapPoint> leavePoint;
  int leaveRequests = 0;
  int skillTextRefreshes = 0;
  int itemButtonRefreshes = 0;
  engine::Ref<BtlUnit> usedOn;
  std::vector<std::shared_ptr<ItemData>> itemButtons;
  engine::Ref<BtlMapPoint> scrolledTo;
  std::string battleMessage;
  float battleMessageSeconds = 0.0f;
};

}  // namespace game
