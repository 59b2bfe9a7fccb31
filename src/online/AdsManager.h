#pragma once

// The advertising manager: one instance, made on first use. Making it starts the
// advertising service on the Android side once. It holds the one callback that hears the
// result of a rewarded video, and shows such a video through the advertising service's
// rewarded-video object (whose listener calls that callback).
//
//   AdsManager& ads = AdsManager::GetAdsManager();
//   ads.SetResultCallback([](AdsManager::ResultType r) { ... });
//   ads.ShowRewardedAd();   // Start when shown, Success when watched to the end, Fail on an error
//
// The placement id is a setting (kRewardedPlacementKey) with kDefaultRewardedPlacement as
// default. One video at a time: a second request while one is on screen shows nothing.

#include <functional>
#include <memory>
#include <string_view>

#include "core/OnlineServices.h"
#include "engine/AndroidValue.h"

namespace engine {
class AndroidProxy;
}

namespace game {

class AdsManager {
 public:
  // Defined below the online subsystem, so the screens that show a video need not include it.
  using ResultType = OnlineServices::ResultType;
  using OnAdsResult = OnlineServices::OnAdsResult;

  static constexpr std::string_view kRewardedPlacementKey = "ads_rewarded_placement";
  static constexpr std::string_view kDefaultRewardedPlacement = "sect_reward_video";

  static AdsManager& GetAdsManager();
  // Drops the instance; the next use makes a fresh one (tests, a restart).
  static void ResetInstance();

  void SetResultCallback(OnAdsResult callback) { resultCallback = std::move(callback); }
  // Shows a rewarded video; false (nothing shown) while another one is on screen or
  // without an Android side.
  bool ShowRewardedAd();
  bool Showing() const { return showing; }

  bool started = false;
  OnAdsResult resultCallback;

  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;
  ~AdsManager();

 private:
  AdsManager();
  // The listener's answers reach the live instance, if any (it may have been reset).
  static void Deliver(ResultType result, bool finished);

  bool showing = false;
  engine::AndroidValue rewardedAd;
  std::shared_ptr<engine::AndroidProxy> listener;
};

}  // namespace game
