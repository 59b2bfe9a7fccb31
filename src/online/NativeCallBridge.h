#pragma once

// The bridge that binds the Android activity and shows rewarded advertisements.
//
//   NativeCallBridge::GetInstanceBridge().ShowRewardAd([] { GrantReward(); });
//
// The reward runs only when the advertisement was watched for longer than the minimum
// watching time, counted from the request on the Android side's clock.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/SingleManager.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidValue.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;

// The reward of one rewarded advertisement.
using AdDoneCallback = std::function<void()>;

// The Android side's callbacks of one advertisement. A callback that comes after the
// controller is gone touches no tip.
class AdCallbackProxy : public engine::AndroidProxy {
 public:
  // The minimum watching time in milliseconds, as the build states it.
  static constexpr std::string_view kMinWatchMillisText = "2000";
  static int64_t MinWatchMillis();

  AdCallbackProxy(GameCtl* ctl, AdDoneCallback done);

  AdDoneCallback onDone;
  engine::Ref<GameCtl> mGctl;
  int64_t qitou = 0;

 private:
  void CloseTip();
  void Complete();
};

class NativeCallBridge : public SingleManager<NativeCallBridge> {
 public:
  // Shown as a tip while the advertisement loads.
  static constexpr std::string_view kLoadingText = "广告加载中……";

  static NativeCallBridge& GetInstanceBridge() { return Instance(); }

  // Keeps the controller and reads the activity.
  void BindActivity(GameCtl* ctl);
  // Bound while the controller it was given lives.
  bool IsBound() const { return GetGameCtl() != nullptr; }

  // The loading tip, then the advertisement with a new callback proxy.
  void ShowRewardAd(AdDoneCallback onDone);

  engine::AndroidValue activity;

 private:
  friend class SingleManager<NativeCallBridge>;
  NativeCallBridge() = default;
};

}  // namespace game
