#pragma once

// The advertising service's test screen: a scene object of a fixed name with ten buttons
// (fixed child names) that start the service and make and show each kind of
// advertisement. The placement ids and the application id are settings with the defaults
// below. What the service says back is written to the log.
//
//   buttons: 1 start the service; 2 banner (made and loaded); 3 splash; 4 / 5 make / show
//   an interstitial; 6 native; 7 / 8 make / show a rewarded video; 9 / 10 make / show a
//   full-screen video.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AndroidValue.h"
#include "engine/Behaviour.h"

namespace engine {
class AndroidProxy;
}

namespace game {

class AdSdkPanel : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(AdSdkPanel)

  static constexpr std::string_view kObjectName = "AdSdkTest";
  static constexpr std::array<std::string_view, 10> kButtonNames = {"btn1", "btn2", "btn3", "btn4", "btn5",
                                                                    "btn6", "btn7", "btn8", "btn9", "btn10"};
  // ---- Settings and defaults ----
  static constexpr std::string_view kAppIdKey = "ads_app_id";
  static constexpr std::string_view kDefaultAppId = "sect_app";
  static constexpr std::string_view kBannerKey = "ads_banner_placement";
  static constexpr std::string_view kDefaultBanner = "sect_banner";
  static constexpr std::string_view kSplashKey = "ads_splash_placement";
  static constexpr std::string_view kDefaultSplash = "sect_splash";
  static constexpr std::string_view kInterstitialKey = "ads_interstitial_placement";
  static constexpr std::string_view kDefaultInterstitial = "sect_interstitial";
  static constexpr std::string_view kNativeKey = "ads_native_placement";
  static constexpr std::string_view kDefaultNative = "sect_native";
  static constexpr std::string_view kFullScreenKey = "ads_fullscreen_placement";
  static constexpr std::string_view kDefaultFullScreen = "sect_fullscreen";
  // The rewarded video's placement is the advertising manager's.
  // ---- Log texts ----
  static constexpr std::string_view kStartLog = "ads: starting the service";
  static constexpr std::string_view kStartedLog = "ads: service started";
  static constexpr std::string_view kBannerLog = "ads: banner";
  static constexpr std::string_view kSplashLog = "ads: splash";
  static constexpr std::string_view kNotLoadedLog = "ads: not loaded";

  void Awake() override;
  // Button i (1 to 10).
  void Press(int button);

  engine::AndroidValue interstitial, rewardedVideo, fullScreenVideo, banner;

 private:
  static std::string Placement(std::string_view key, std::string_view def);
  void ShowHeld(const engine::AndroidValue& ad);
  std::shared_ptr<engine::AndroidProxy> startListener;
  bool bound_ = false;
};

}  // namespace game
