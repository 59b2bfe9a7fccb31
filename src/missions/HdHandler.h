#pragma once

// Base of the handlers of ranked rival and champion battles: hooks the battle controller
// calls at fixed moments. The base keeps the battle's description, stops the days, adds
// one fixed unit to the place's side, and takes nothing over; since a present handler's
// deployment and kill hooks replace the controller's defaults, its battles field no
// reinforcements by themselves and give no default experience or drops.

#include <memory>
#include <string_view>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;

class HdHandler {
 public:
  // The unit every such battle adds to the place's side.
  static constexpr std::string_view kOccupantKey = "tpl_擂台护卫_dizi";

  explicit HdHandler(BtlCtl* ctl);
  virtual ~HdHandler() = default;
  HdHandler(const HdHandler&) = delete;
  HdHandler& operator=(const HdHandler&) = delete;

  // ---- Hooks, in slot order ----
  // Creation, before the sides are formed: keeps the description, stops the days and adds
  // the occupant.
  virtual void SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo);
  virtual bool OnHdBattleStart(BtlInfo& /*info*/) { return false; }
  virtual void OnHdRoundStart() {}
  virtual void OnHdUnitFielded(BtlUnit* /*unit*/) {}
  virtual bool DeployHdRound(bool /*flag*/) { return false; }
  virtual void OnHdUnitKilled(BtlUnit* /*unit*/) {}
  // Empties the rank line, lets the days run and has the map read its current city again.
  virtual void OnHdBattleEnd();

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  std::shared_ptr<BtlInfo> info;
};

}  // namespace game
