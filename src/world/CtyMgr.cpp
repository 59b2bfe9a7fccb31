#include "world/CtyMgr.h"

namespace game {

CtyMgr& CtyMgr::GetInstanceCty() {
  static CtyMgr manager;
  return manager;
}

void CtyMgr::TickCityEvents(bool /*fromTimePanel*/) { ++cityEventSteps; }

void CtyMgr::ResolveCityThreat(bool /*countDown*/) { ++threatChecks; }

void CtyMgr::TickThreatCountdown(bool /*countDown*/) { ++countdownChecks; }

}  // namespace game
