/*
 * Gives each kind of advertisement a button for trying it by hand. Awake looks up the scene object
 * and ties the buttons it finds to Press, which makes the Java objects through AndroidSide. The
 * interstitial, rewarded and full-screen objects stay in members between presses, because a
 * separate button shows them. Placement ids are read at the press, so a changed setting counts
 * from the next object made.
 */
#include "online/AdSdkPanel.h"

#include <variant>

#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "online/AdsManager.h"

namespace game {

namespace a = engine::android;

std::string AdSdkPanel::Placement(std::string_view key, std::string_view def) {
  return engine::Prefs::Get().GetString(std::string(key), std::string(def));
}

void AdSdkPanel::Awake() {
  if (bound_) return;
  bound_ = true;
  engine::Object* screen = engine::Object::FindInScene(kObjectName, true);
  if (screen == nullptr) return;
  for (size_t i = 0; i < kButtonNames.size(); ++i) {
    engine::Object* child = screen->Find(kButtonNames[i]);
    auto* button = child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
    // A missing child or one without a Button is skipped, and the others keep their numbers.
    if (button == nullptr) continue;
    // Index 0 is btn1 and becomes Press(1); the number is captured by value because i moves on.
    const int number = static_cast<int>(i) + 1;
    button->onClick.Add([this, number] { Press(number); });
  }
}

void AdSdkPanel::ShowHeld(const engine::AndroidValue& ad) {
  // The member still holds monostate when nothing was made yet, such as when 5 is pressed before
  // 4.
  if (std::holds_alternative<std::monostate>(ad)) {
    engine::Log::Info(std::string(kNotLoadedLog));
    return;
  }
  engine::AndroidSide::Get().Call(ad, a::kAdShow);
}

void AdSdkPanel::Press(int button) {
  auto& side = engine::AndroidSide::Get();
  switch (button) {
    case 1: {
      engine::Log::Info(std::string(kStartLog));
      startListener = std::make_shared<engine::AndroidProxy>(a::kAdStartListener);
      startListener->On(a::kAdOnStarted,
                        [](const engine::AndroidArgs&) { engine::Log::Info(std::string(kStartedLog)); });
      const engine::AndroidValue activity = side.GetStatic(a::kActivityClass, a::kActivityField);
      side.CallStatic(a::kAdSdkClass, a::kAdSdkStart, {activity, Placement(kAppIdKey, kDefaultAppId), startListener});
      return;
    }
    case 2:
      engine::Log::Info(std::string(kBannerLog));
      banner = side.New(a::kBannerAdClass, {Placement(kBannerKey, kDefaultBanner)});
      side.Call(banner, a::kAdLoad);
      return;
    case 3:
      engine::Log::Info(std::string(kSplashLog));
      side.New(a::kSplashAdClass, {Placement(kSplashKey, kDefaultSplash)});
      return;
    case 4:
      interstitial = side.New(a::kInterstitialAdClass, {Placement(kInterstitialKey, kDefaultInterstitial)});
      return;
    case 5:
      ShowHeld(interstitial);
      return;
    case 6:
      side.New(a::kNativeAdClass, {Placement(kNativeKey, kDefaultNative)});
      return;
    case 7:
      // Reads the same setting as AdsManager, so both use one placement. No listener is passed, so
      // AdsManager's callback hears nothing of this video.
      rewardedVideo = side.New(a::kRewardedAdClass,
                               {Placement(AdsManager::kRewardedPlacementKey, AdsManager::kDefaultRewardedPlacement)});
      return;
    case 8:
      ShowHeld(rewardedVideo);
      return;
    case 9:
      fullScreenVideo = side.New(a::kFullScreenAdClass, {Placement(kFullScreenKey, kDefaultFullScreen)});
      return;
    case 10:
      ShowHeld(fullScreenVideo);
      return;
    default:
      return;
  }
}

}  // namespace game
