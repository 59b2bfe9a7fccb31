#pragma once

// The bridge that binds the Android activity and shows rewarded advertisements.

#include <functional>

namespace game {

class GameCtl;

// The result of an advertisement: true when it was watched to the end.
using AdDoneCallback = std::function<void(bool done)>;

class NativeCallBridge {
 public:
  static NativeCallBridge& GetInstanceBridge();

  // Keeps the controller and binds the Android activity.
  void BindJavaActivity(GameCtl* ctl);
  GameCtl* GetGameCtl() const { return gameCtl_; }
  bool IsBound() const { return bound_; }

  // Shows a rewarded advertisement; the callback runs when the Android side reports it done.
  void ShowRewardAd(AdDoneCallback onDone);

  NativeCallBridge(const NativeCallBridge&) = delete;
  NativeCallBridge& operator=(const NativeCallBridge&) = delete;

 private:
  NativeCallBridge() = default;
  GameCtl* gameCtl_ = nullptr;
  bool bound_ = false;
};

}  // namespace game
