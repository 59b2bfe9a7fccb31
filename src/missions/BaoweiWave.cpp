/*
 * Counts an attack wave down one step at a time, posts its message once it is due, and words its
 * state for the player. In the text, announced outranks arrival, and arrival outranks the
 * remaining time.
 */
#include "missions/BaoweiWave.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/Utils.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "world/CtyMgr.h"

namespace game {

bool BaoweiWave::TickCountdown() {
  --countdown;
  if (countdown > 0 || announced) return false;
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns this record.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Wave_Baowei, shared_from_this());
  return true;
}

std::string BaoweiWave::GetStatusText() const {
  // May be built from a countdown of 0 or below, but it is shown only while the countdown is 1 or
  // more.
  const std::string duration = Utils::FormatYearsMonths(countdown);
  if (isDefence) {
    if (announced) return std::string(kDefenceAnnounced);
    if (countdown < 1) return Utils::FormatPlaces(kDefenceArrivedFormat, {std::to_string(waveNumber)});
    return Utils::FormatPlaces(kDefenceCountdownFormat, {sectName, duration});
  }
  GameCtl* ctl = gameCtl ? gameCtl.Get() : GameCtl::instance.Get();
  const BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  // At a sect's home or a special place the approach is not news.
  if (GameCtl::BattleRunning(battle) && battle->mInfo && !CtyMgr::IsOrdinaryCityName(battle->mInfo->placeName)) {
    return std::string();
  }
  if (announced) return std::string(sectName == BtlInfo::kOwnSectKey ? kOwnAnnounced : kOtherAnnounced);
  if (countdown < 1) return sectName + std::string(kArrivedTail);
  return Utils::FormatPlaces(kCountdownFormat, {sectName, duration});
}

}  // namespace game
