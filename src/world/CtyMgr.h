#pragma once

// The single manager of the city records: makes and finds them, tells ordinary cities from
// the others, and runs the city part of every clock step, where pending owner changes take
// effect with one news tip. The threats of the late world stages grow here.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingleManager.h"
#include "world/PlaceLabels.h"

namespace engine {
class Random;
}

namespace game {

class BtlInfo;
class CtyInfo;
class GameCtl;

class CtyMgr : public SingleManager<CtyMgr> {
 public:
  static CtyMgr& GetInstanceCty() { return Instance(); }

  // The city part of one clock step: counts the event timer down (at half speed during a
  // battle); when it runs out on a step that allows updates, the pending owner changes of
  // the map's cities take effect and one tip gives the news.
  void TickCityEvents(bool allowUpdate);
  // Zeroes the event timer when no record has a pending change (or, with anyOwner, no owner
  // at all), so the next step that allows updates runs the city update.
  void ResetEventTimerIfIdle(bool anyOwner);
  // From world stage 3 on: counts the threatened city down (when tick is set) and, when its
  // time is up, it falls (or, the player's own sect's city, holds at a cost).
  void ResolveCityThreat(bool tick);
  // Counts the threatened city down and shows the countdown in the battle message, unless
  // the battle on screen is fought at that city.
  void TickThreatCountdown(bool tick);
  // The battle for a record under the key: a contested or foreign-held city's; none for a
  // missing record, one without an owner, or the player's own sect's city.
  std::shared_ptr<BtlInfo> BuildCityBattle(const std::string& key);

  // An ordinary city keeps its counts between battles: not a sect, a listed city or the
  // library place.
  static bool IsSpecialCity(std::string_view name);
  // Not a sect and not a fixed place.
  static bool IsOrdinaryCityName(std::string_view name);
  static bool IsListedPlaceName(std::string_view name);
  static std::string PickListedPlaceName();
  static std::string PickListedPlaceNameSeeded(engine::Random& generator);
  // A generator of the save: seed n + the seed base - 89 x the task position (wrapping).
  engine::Random MakeSeededRandom(int n) const;

  // The news pieces of the city update.
  static constexpr std::string_view kNewsEmpty = "江湖风平浪静。";
  static constexpr std::string_view kNewsLostHead = "我派失去了";
  static constexpr std::string_view kNewsLostMid = "，如今归";
  static constexpr std::string_view kNewsLostTail = "所有。";
  static constexpr std::string_view kNewsTookMid = "将";
  static constexpr std::string_view kNewsTookMid2 = "让给了";
  static constexpr std::string_view kNewsTookTail = "。";
  // The threat's texts.
  static constexpr std::string_view kHomeHeldTip = "我派据点守住了，但元气大伤。";
  static constexpr std::string_view kFallenTipTail = "已经失守。";
  static constexpr std::string_view kHomeCountdownFormat = "我派据点告急，{0}后失守";
  static constexpr std::string_view kCountdownFormatTail = "告急，{0}后失守";
  // The event timer after an update: a draw of days in [8, 14), in clock steps.
  static constexpr int kStepsPerDay = 12;

  // The city record at that index of the player's city table, made with the name when
  // missing; a record read from a save takes the name. Without a running record a fresh
  // record is returned and kept nowhere.
  std::shared_ptr<CtyInfo> GetOrCreateCity(int index, const std::string& name);
  // True while the battle screen is inactive; during a battle, false for the fixed places
  // (their battles offer no surrender).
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
