#pragma once

// Base of the handlers of ranked rival and champion battles: hooks the battle controller
// calls at fixed moments. The base keeps the battle's description and takes nothing over.

#include <memory>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;

class HdHandler {
 public:
  explicit HdHandler(BtlCtl* ctl);
  virtual ~HdHandler() = default;
  HdHandler(const HdHandler&) = delete;
  HdHandler& operator=(const HdHandler&) = delete;

  // ---- Hooks, in slot order ----
  // Creation, before the sides are formed; keeps the description.
  virtual void SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo) { info = battleInfo; }
  virtual bool OnHdBattleStart(BtlInfo& /*info*/) { return false; }
  virtual void OnHdRoundStart() {}
  virtual void OnHdUnitFielded(BtlUnit* /*unit*/) {}
  virtual bool DeployHdRound(bool /*flag*/) { return false; }
  virtual void OnHdUnitKilled(BtlUnit* /*unit*/) {}
  virtual void OnHdBattleEnd() {}

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  std::shared_ptr<BtlInfo> info;
};

}  // namespace game
