#pragma once

// Base of the scenario handlers of the guided battle and of assaults and rescues: hooks the
// battle controller calls at fixed moments. The base does nothing and takes nothing over.

#include <memory>

#include "core/MsgCenter.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;

// Held by the controller through a shared pointer; callbacks that may outlive the battle
// hold it weakly.
class CgHandler : public std::enable_shared_from_this<CgHandler> {
 public:
  explicit CgHandler(BtlCtl* ctl);
  virtual ~CgHandler() = default;
  CgHandler(const CgHandler&) = delete;
  CgHandler& operator=(const CgHandler&) = delete;

  // ---- Hooks, in slot order ----
  // Creation, before the sides are formed: may add groups and occupants.
  virtual void PrepareBattle(BtlInfo& /*info*/) {}
  // True: the handler takes the start over and resumes the battle itself.
  virtual bool OnCgBattleStart(BtlInfo& /*info*/) { return false; }
  virtual void OnCgNewRound() {}
  virtual void OnCgBattleMessage(MsgCenter::Type /*type*/) {}
  virtual void OnCgUnitFielded(BtlUnit* /*unit*/) {}
  virtual bool DeployCgRound(bool /*flag*/) { return false; }
  virtual void OnCgUnitKilled(BtlUnit* /*unit*/) {}
  virtual bool OnCgBattleEnd() { return false; }
  virtual bool CgBlocksLeave() { return false; }

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  // The guided battle's anchor under the place, with its three markers.
  engine::Ref<engine::Object> anchor;
  int step = 0;
  // Empty sides leave the battle while set.
  bool removeEmptySides = true;
};

}  // namespace game
