#pragma once

// Base of the three controllers: GameCtl (main mode), GameCtl2 (second mode) and
// BtlCtl (battles; it derives from this class too). A scene behaviour.
//
//   class BtlCtl : public game::CtlBase {
//    public:
//     void OnCtlMessage(game::MsgCenter::Type type, const std::any& payload) override;
//   };
//
// A controller that registers with MsgCenter stores its delegate in msgListener; the
// base removes it when the controller is destroyed, so a listener never outlives it.

#include <any>

#include "core/MsgCenter.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;
class GameCtl2;

class CtlBase : public engine::Behaviour {
 public:
  ~CtlBase() override;

  // The message handler of a controller; the base ignores every message.
  virtual void OnCtlMessage(MsgCenter::Type type, const std::any& payload);

  void OnDestroy() override;

  // The delegate registered with MsgCenter, or null.
  MessageDelegate msgListener;
  // Set in the scene.
  engine::Ref<GameCtl2> gameCtl2;
  engine::Ref<GameCtl> gameCtl;

 protected:
  CtlBase() = default;
  CtlBase(const CtlBase& other) : engine::Behaviour(other) {}
  // Removes msgListener from the hub (a null one is ignored) and forgets it.
  void RemoveListener();
};

}  // namespace game
