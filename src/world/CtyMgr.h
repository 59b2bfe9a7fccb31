#pragma once

// The single manager of the cities. So far the steps the main controller drives, the
// city records by index and the places whose battles hide the surrender button; the
// city events and threats themselves grow here.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingleManager.h"

namespace game {

class CtyInfo;
class GameCtl;

class CtyMgr : public SingleManager<CtyMgr> {
 public:
  static CtyMgr& GetInstanceCty() { return Instance(); }

  // One step of game time for the city events.
  void TickCityEvents(bool fromTimePanel);
  // From stage 3 on ticks the city threat (counting down when asked).
  void ResolveCityThreat(bool countDown);
  // The threatened city's countdown.
  void TickThreatCountdown(bool countDown);

  // Places whose battles offer no surrender.
  static constexpr std::array<std::string_view, 7> kNoSurrenderPlaces = {"武林大会", "论剑台", "试炼塔",    "比武场",
                                                                         "秘境",     "藏经阁", "天下第一楼"};

  // The city record at that index of the player's city table, made with the name when
  // missing. Without a running record a fresh record is returned and kept nowhere.
  std::shared_ptr<CtyInfo> GetOrCreateCity(int index, const std::string& name);
  // True while the battle screen is inactive; during a battle, false for the places
  // without surrender.
  bool CanShowCityBattle(const std::string& name) const;

  // Calls seen (tests and diagnostics).
  int cityEventSteps = 0;
  int threatChecks = 0;
  int countdownChecks = 0;

 private:
  friend class SingleManager<CtyMgr>;
  CtyMgr() = default;
};

}  // namespace game
