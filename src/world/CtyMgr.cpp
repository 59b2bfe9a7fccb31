/*
 * Drives the shared city records through the clock steps and builds the battles fought over them.
 * TickCityEvents either settles pending "A|B" owners when its timer runs out or, in the late world
 * stages, hands the step to ResolveCityThreat, which counts down before it judges the outcome.
 * Records are held by shared pointer in the player's city table under the decimal text of their
 * index, so a change made here is seen by every holder of the record. Most methods do nothing or
 * return a neutral result when no player record is running.
 */
#include "world/CtyMgr.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

bool BattleShown(const GameCtl* ctl) { return ctl != nullptr && ctl->BattleRunning(); }

bool Has(const std::array<std::string_view, 7>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Empty when there is no hero or the hero has no sect, which is why the owner comparisons below
// first check that the key is not empty.
std::string PlayerSectKey(const GameCtl* ctl) {
  const auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero ? hero->menPai : std::string();
}

}  // namespace

// True means an ordinary city: CtyInfo stores this result as its ordinary flag, which controls
// whether resource and guard counts are saved.
bool CtyMgr::IsSpecialCity(std::string_view name) {
  if (SectMgr::IsSectName(std::string(name))) return false;
  return !Has(place::kListedCities, name) && name != place::kF6;
}

// Checks the fixed places, where IsSpecialCity checks the listed cities and one further place, so
// the two are not interchangeable.
bool CtyMgr::IsOrdinaryCityName(std::string_view name) {
  if (SectMgr::IsSectName(std::string(name))) return false;
  return !Has(place::kFixedPlaces, name);
}

bool CtyMgr::IsListedPlaceName(std::string_view name) { return Has(place::kListedCities, name); }

// The upper bound of the draw is exclusive, so the index runs from 0 to 6 over the seven names.
std::string CtyMgr::PickListedPlaceName() {
  return std::string(place::kListedCities[static_cast<size_t>(Utils::RandomInt(0, 7))]);
}

std::string CtyMgr::PickListedPlaceNameSeeded(engine::Random& generator) {
  return std::string(place::kListedCities[static_cast<size_t>(generator.Next(0, 7))]);
}

// The same n, seed base and task position give the same sequence. Unsigned arithmetic makes the
// wrap well defined: n 5, base 100 and position 2 give 5 + 100 - 178 = -73, which becomes the seed
// 4294967223.
engine::Random CtyMgr::MakeSeededRandom(int n) const {
  const GameCtl* ctl = ControllerOrRunning();
  const PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  const uint32_t base = player != nullptr ? static_cast<uint32_t>(player->rollBase) : 0u;
  const uint32_t position = player != nullptr ? static_cast<uint32_t>(player->taskQueueIndex) : 0u;
  return engine::Random(static_cast<uint32_t>(n) + base - 89u * position);
}

void CtyMgr::TickCityEvents(bool allowUpdate) {
  ++cityEventSteps;
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (player == nullptr) return;
  // From stage 3 on the event timer stands still and pending owner changes are no longer settled
  // here.
  if (player->mhjtStage > 2) {
    ResolveCityThreat(true);
    return;
  }
  // During a battle the timer runs at half speed.
  if (!(BattleShown(ctl) && player->day % 2 != 0)) player->cityEventTimer -= 1;
  // While updates are not allowed the timer keeps falling below zero, so the update runs on the
  // first later step that allows it.
  if (player->cityEventTimer > 0 || !allowUpdate) return;
  // Draws 8 to 13 days, which is 96 to 156 steps.
  player->cityEventTimer = Utils::RandomInt(8, 14) * kStepsPerDay;

  const std::string mine = PlayerSectKey(ctl);
  std::string news(kNewsEmpty);
  for (const auto& [label, city] : ctl->MapCityRecords()) {
    if (!city) continue;
    // Only an owner with a separator is pending: "A|B" splits into from "A" and to "B", and the
    // record then holds plain "B", so the next update passes it over.
    const size_t cut = city->owner.find(CtyInfo::kOwnerSeparator);
    if (cut == std::string::npos) continue;
    const std::string from = city->owner.substr(0, cut);
    const std::string to = city->owner.substr(cut + 1);
    city->owner = to;
    if (!mine.empty() && from == mine) {
      news += std::string(kNewsLostHead) + label + std::string(kNewsLostMid) + to + std::string(kNewsLostTail);
    } else {
      news += from + std::string(kNewsTookMid) + label + std::string(kNewsTookMid2) + to + std::string(kNewsTookTail);
    }
  }
  if (ctl->tipLayout) ctl->tipLayout->ShowTip(news);
  // Comes after the loop, so the map is redrawn once with all new owners in place.
  ctl->RefreshMapCities();
}

void CtyMgr::ResetEventTimerIfIdle(bool anyOwner) {
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (player == nullptr) return;
  for (const auto& [key, city] : player->cities) {
    if (!city || city->owner.empty()) continue;
    // One matching record is enough to leave the timer alone. With anyOwner a settled owner "A"
    // counts; without it only a pending "A|B" does.
    if (anyOwner || city->owner.find(CtyInfo::kOwnerSeparator) != std::string::npos) return;
  }
  player->cityEventTimer = 0;
}

void CtyMgr::ResolveCityThreat(bool tick) {
  ++threatChecks;
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (player == nullptr || player->mhjtStage <= 2 || !ctl->ktmCtyInfo) return;
  // Counting first lets the threat end in the same step: a countdown of 1 drops to 0 here and
  // passes the check below.
  TickThreatCountdown(tick);
  const std::shared_ptr<CtyInfo> city = ctl->ktmCtyInfo;
  // Only state 1 can run out; a city with a rescue under way (-1) does not fall even at 0.
  if (city->battleState != 1 || city->siegeCountdown >= 1) return;
  ctl->HideTravelPanel();
  if (city->name == PlayerSectKey(ctl)) {
    city->battleState = 0;
    if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kHomeHeldTip));
    player->AddCounterCapped(-70);
  } else {
    city->battleState = 2;
    if (ctl->tipLayout) ctl->tipLayout->ShowTip(city->name + std::string(kFallenTipTail));
    player->RaiseCounterLimit(-30);
  }
  ctl->RefreshMapCities();
  // Ends the threat. TickThreatCountdown does not look at the siege state, so a record left here
  // would go on counting down and rewriting the message.
  ctl->ktmCtyInfo.reset();
  // Replaces the countdown text that TickThreatCountdown has just written.
  if (BtlCtl* battle = ctl->btlCtl.Get(); battle != nullptr && battle->msgText) {
    battle->msgText->text = std::string(kNewsEmpty);
  }
  WaveManager::GetWaveManager().ShowMhjtButton();
}

void CtyMgr::TickThreatCountdown(bool tick) {
  ++countdownChecks;
  GameCtl* ctl = ControllerOrRunning();
  if (ctl == nullptr || !ctl->ktmCtyInfo) return;
  const std::shared_ptr<CtyInfo> city = ctl->ktmCtyInfo;
  BtlCtl* battle = ctl->btlCtl.Get();
  // Returning before the decrement also pauses the countdown while the player fights at the
  // threatened city.
  if (BattleShown(ctl) && battle->mInfo && battle->mInfo->placeName == city->name) return;
  if (tick) city->siegeCountdown -= 1;
  // The count has already gone down by now; without a battle message only the display is skipped.
  if (battle == nullptr || !battle->msgText) return;
  const std::string age = GameCtl::FormatAge(city->siegeCountdown);
  // The home format is a whole sentence, while the other one is a tail that needs the city's name
  // in front.
  battle->msgText->text = city->name == PlayerSectKey(ctl)
                              ? Utils::FormatPlaces(kHomeCountdownFormat, {age})
                              : city->name + Utils::FormatPlaces(kCountdownFormatTail, {age});
}

std::shared_ptr<BtlInfo> CtyMgr::BuildCityBattle(const std::string& key) {
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (player == nullptr) return nullptr;
  auto it = player->cities.find(key);
  if (it == player->cities.end() || !it->second || it->second->owner.empty()) return nullptr;
  const CtyInfo& city = *it->second;
  const std::string mine = PlayerSectKey(ctl);
  const size_t cut = city.owner.find(CtyInfo::kOwnerSeparator);
  // A pending "mine|B" passes this check, so the player can still fight for a city about to be
  // handed over.
  if (cut == std::string::npos && !mine.empty() && city.owner == mine) return nullptr;

  // Fought at the city itself: its name and its id (the key), so the battle reads and writes
  // this record and not one of a place named by the key.
  auto info =
      BtlInfo::MakeBtlInfo(ctl, city.name.empty() ? key : city.name, Utils::ParseIntText(key), BtlInfo::Type::Normal);
  info->ApplySaveFlags(*player);
  const WaveManager& waves = WaveManager::GetWaveManager();
  // A settled foreign owner gives a single enemy group made of that sect's opponents.
  if (cut == std::string::npos) {
    info->SetKind(BtlInfo::Type::DiJudian);
    info->AddEnemyGroup(waves.GetSectOpponentIds(city.owner, false, 0));
    return info;
  }
  const std::string from = city.owner.substr(0, cut);
  const std::string to = city.owner.substr(cut + 1);
  // With owner "A|B", a player of sect A gets three disciples of the sect added to the first group
  // and faces B alone; a player of sect C faces A and B as two separate groups.
  if (!mine.empty() && from == mine) {
    if (auto own = info->GroupAt(0)) own->insert(own->end(), 3, SectMgr::DiscipleId(mine));
  } else {
    info->AddEnemyGroup(waves.GetSectOpponentIds(from, false, 0));
  }
  info->AddEnemyGroup(waves.GetSectOpponentIds(to, false, 0));
  info->SetKind(BtlInfo::Type::ZDJD);
  return info;
}

}  // namespace game

namespace game {

std::shared_ptr<CtyInfo> CtyMgr::GetOrCreateCity(int index, const std::string& name) {
  GameCtl* ctl = ControllerOrRunning();
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  const std::string key = std::to_string(index);
  if (player != nullptr) {
    // A null entry counts as missing and is replaced below by a new record.
    if (auto it = player->cities.find(key); it != player->cities.end() && it->second) {
      // A record read from a save is named by its id: the first name it is asked for is its own.
      if (it->second->AwaitsName() && !name.empty()) it->second->TakeName(name);
      return it->second;
    }
  }
  auto city = CtyInfo::Construct(name);
  city->key = key;
  // The table and the caller share this pointer, so later changes by the caller reach the saved
  // record.
  if (player != nullptr) player->cities[key] = city;
  return city;
}

bool CtyMgr::CanShowCityBattle(const std::string& name) const {
  if (!BattleShown(ControllerOrRunning())) return true;
  return !Has(place::kFixedPlaces, name);
}

}  // namespace game
