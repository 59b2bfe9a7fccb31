#pragma once

// Base of the single managers that keep the running main controller.
//
//   class CtyMgr : public SingleManager<CtyMgr> { ... friend class SingleManager<CtyMgr>; };
//   CtyMgr::Instance().SetGameCtl(ctl);
//   CtyMgr::ResetInstance();   // the next use makes a fresh one (tests, a restart)
//
// The managers outlive every scene, so they hold the controller weakly: once its object is
// destroyed GetGameCtl reads null and nothing has to unhook it.

#include <memory>

#include "engine/Ref.h"

namespace game {

class GameCtl;

class GameCtlHolder {
 public:
  void SetGameCtl(GameCtl* ctl);
  GameCtl* GetGameCtl() const { return gameCtl_.Get(); }
  // The kept controller, or the running one when none is kept.
  GameCtl* ControllerOrRunning() const;

 private:
  engine::Ref<GameCtl> gameCtl_;
};

template <class Derived>
class SingleManager : public GameCtlHolder {
 public:
  // Made on first use.
  static Derived& Instance() {
    std::unique_ptr<Derived>& slot = Slot();
    if (!slot) slot.reset(new Derived());
    return *slot;
  }
  // Drops the instance; the next use makes a fresh one.
  static void ResetInstance() { Slot().reset(); }

  SingleManager(const SingleManager&) = delete;
  SingleManager& operator=(const SingleManager&) = delete;

 protected:
  SingleManager() = default;

 private:
  static std::unique_ptr<Derived>& Slot() {
    static std::unique_ptr<Derived> slot;
    return slot;
  }
};

}  // namespace game
