#pragma once

// The bridge that binds the Android activity and shows rewarded advertisements.

#include <functional>

#include "core/SingleManager.h"

namespace game {

class GameCtl;

// The result of an advertisement: true when it was watched to the end.
using AdDoneCallback = std::function<void(bool done)>;

class NativeCallBridge : public SingleManager<NativeCallBridge> {
 public:
  static NativeCallBridge& GetInstanceBridge() { return Instance(); }

  // Keeps the controller and binds the Android activity.
  void BindJavaActivity(GameCtl* ctl) { SetGameCtl(ctl); }
  // Bound while the controller it was given lives.
  bool IsBound() const { return GetGameCtl() != nullptr; }

  // Shows a rewarded advertisement; the callback runs when the Android side reports it done.
  void ShowRewardAd(AdDoneCallback onDone);

 private:
  friend class SingleManager<NativeCallBridge>;
  NativeCallBridge() = default;
};

}  // namespace game
