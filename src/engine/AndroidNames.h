#pragma once

// The names of the Android side's classes, fields, methods and callback interfaces. The
// desktop stand-in answers to exactly these; the game calls them by these constants.

namespace engine::android {

// The activity: a static field of the activity class.
inline constexpr const char* kActivityClass = "org.sect.app.GameActivity";
inline constexpr const char* kActivityField = "current";
inline constexpr const char* kGetPlatformText = "getPlatformText";
inline constexpr const char* kGetPlatformConfig = "getPlatformConfig";
inline constexpr const char* kReportEvent = "reportEvent";
inline constexpr const char* kReportStage = "reportStage";
inline constexpr const char* kReportLevel = "reportLevel";
// One argument: a proxy implementing kAdListener.
inline constexpr const char* kShowRewardAd = "showRewardAd";

// The sound pool, made with (max streams, activity).
inline constexpr const char* kSoundClass = "org.sect.app.SoundPlayer";
inline constexpr const char* kLoadSound = "loadSound";      // (name) -> int id
inline constexpr const char* kPlaySound = "playSound";      // (name, float volume)
inline constexpr const char* kUnloadSound = "unloadSound";  // (int id)
inline constexpr const char* kPlayVoice = "playVoice";      // (name): the Android side's own handling
inline constexpr const char* kOpenGroup = "openGroup";      // (key)
inline constexpr const char* kOpenMoreGames = "openMoreGames";
inline constexpr const char* kNativeMillis = "currentTimeMillis";  // () -> int64 milliseconds

// Advertisement callbacks. The first four take no arguments.
inline constexpr const char* kAdListener = "org.sect.ads.AdListener";
inline constexpr const char* kAdOnShow = "onAdShow";
inline constexpr const char* kAdOnClick = "onAdClick";
inline constexpr const char* kAdOnClose = "onAdClose";
inline constexpr const char* kAdOnError = "onAdError";
inline constexpr const char* kAdOnMessage = "onAdMessage";    // (text)
inline constexpr const char* kAdOnComplete = "onAdComplete";  // watched to the end

// The advertising service: a static start call, then one object per advertisement, made
// with (placement id, listener or null) and shown with kAdShow.
inline constexpr const char* kAdSdkClass = "org.sect.ads.AdSdk";
inline constexpr const char* kAdSdkStart = "start";  // (activity, application id, start listener)
inline constexpr const char* kAdStartListener = "org.sect.ads.StartListener";
inline constexpr const char* kAdOnStarted = "onStarted";
inline constexpr const char* kBannerAdClass = "org.sect.ads.BannerAd";
inline constexpr const char* kSplashAdClass = "org.sect.ads.SplashAd";
inline constexpr const char* kInterstitialAdClass = "org.sect.ads.InterstitialAd";
inline constexpr const char* kNativeAdClass = "org.sect.ads.NativeAd";
inline constexpr const char* kRewardedAdClass = "org.sect.ads.RewardedVideoAd";
inline constexpr const char* kFullScreenAdClass = "org.sect.ads.FullScreenVideoAd";
inline constexpr const char* kAdLoad = "load";
inline constexpr const char* kAdShow = "show";

}  // namespace engine::android
