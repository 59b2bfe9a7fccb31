/*
 * Takes the controller's delegate off MsgCenter, whichever of OnDestroy and the destructor runs
 * first.
 */
#include "core/CtlBase.h"

namespace game {

CtlBase::~CtlBase() { RemoveListener(); }

void CtlBase::OnCtlMessage(MsgCenter::Type /*type*/, const std::any& /*payload*/) {}

void CtlBase::OnDestroy() { RemoveListener(); }

void CtlBase::RemoveListener() {
  if (!msgListener) return;
  MsgCenter::GetInstance().RemoveListener(msgListener);
  // Nulled so that the second call returns early.
  msgListener = MessageDelegate();
}

}  // namespace game
