#pragma once

// The single manager of the cities. So far the steps the main controller drives; the
// city events and threats themselves grow here.

namespace game {

class GameCtl;

class CtyMgr {
 public:
  static CtyMgr& GetInstanceCty();

  void SetGameCtl(GameCtl* ctl) { gameCtl_ = ctl; }
  GameCtl* GetGameCtl() const { return gameCtl_; }

  // One step of game time for the city events.
  void TickCityEvents(bool fromTimePanel);
  // From stage 3 on ticks the city threat (counting down when asked).
  void ResolveCityThreat(bool countDown);
  // The threatened city's countdown.
  void TickThreatCountdown(bool countDown);

  // Calls seen (tests and diagnostics).
  int cityEventSteps = 0;
  int threatChecks = 0;
  int countdownChecks = 0;

  CtyMgr(const CtyMgr&) = delete;
  CtyMgr& operator=(const CtyMgr&) = delete;

 private:
  CtyMgr() = default;
  GameCtl* gameCtl_ = nullptr;
};

}  // namespace game
