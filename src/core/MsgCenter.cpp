/*
 * Keeps the listeners in one list and runs each post through it before returning to the poster.
 * The list holds copies of the delegates, so whoever adds one must keep a copy of it to be able to
 * remove it later.
 */
#include "core/MsgCenter.h"

#include <algorithm>

#include "core/GameGlobals.h"

namespace game {

MessageDelegate::MessageDelegate(Fn fn) : fn_(std::make_shared<const Fn>(std::move(fn))) {}

void MessageDelegate::operator()(MsgCenter::Type type, const std::any& payload) const {
  if (fn_ && *fn_) (*fn_)(type, payload);
}

MsgCenter::MsgCenter() = default;
MsgCenter::~MsgCenter() = default;

MsgCenter& MsgCenter::GetInstance() {
  // Deliberately leaked: listeners may unregister from destructors of other statics.
  static MsgCenter* hub = new MsgCenter();
  return *hub;
}

void MsgCenter::AddListener(const MessageDelegate& listener) { listeners_.push_back(listener); }

void MsgCenter::RemoveListener(const MessageDelegate& listener) {
  if (!listener) return;
  // The search starts at the oldest entry, so the earlier of two equal ones goes.
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

void MsgCenter::Post(Type type, const std::any& payload) {
  // Stored before the loop, so listeners can already read the new kind.
  if (type == Type::Action_PreBattle || type == Type::Action_PreTempBattle || type == Type::Action_PreSingleBattle) {
    GameGlobals::pendingBattleKind = type;
  }
  // Signed, so an empty list starts at -1 and the loop does not run.
  for (long pos = static_cast<long>(listeners_.size()) - 1; pos >= 0; --pos) {
    // A listener may have shrunk the list, for example by clearing it.
    if (pos >= static_cast<long>(listeners_.size())) break;
    // A copy, so the callable stays alive if the listener removes itself.
    MessageDelegate entry = listeners_[static_cast<size_t>(pos)];
    if (entry) entry(type, payload);
  }
}

size_t MsgCenter::ListenerCount() const { return listeners_.size(); }

void MsgCenter::ClearListeners() { listeners_.clear(); }

}  // namespace game
