#pragma once

// The bridge to the Android side for sound effects, links, reports, platform texts and the
// device clock. One instance, made on first use; making it runs init, which loads every
// clip of the sound folder into the Android sound pool.
//
//   AndroidBridge::GetInstance().PlaySfx("click");           // silent while soundOn is off
//   AndroidBridge::GetInstance().goToQQ(kGroupKey);          // the player-group link
//
// InstallAsGameSound makes GameSound (the click of every button) play through PlaySfx and
// hands GameSound's effects switch to soundOn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AndroidValue.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;
class GameCtl2;
class WebReportSender;
class wb2;
class wb3;

enum class UpType : int { UpType_GK = 0, UpType_Lv = 1, UpType_Other = 2 };

class AndroidBridge {
 public:
  // Effects whose name starts with this also go to the Android side's second method.
  static constexpr std::string_view kVoicePrefix = "v_";
  // An effect name that is never played.
  static constexpr std::string_view kSilentName = "none";
  // The channel text on which the main screen offers the more-games link.
  static constexpr std::string_view kMoreGamesPlatform = "more_games";
  // The folder whose clips go into the sound pool, and the pool's size.
  static constexpr std::string_view kSoundFolder = "sounds";
  static constexpr int kPoolSize = 5;
  // The kinds' names as the report endpoint receives them.
  static constexpr std::string_view kStageReportName = "stage";
  static constexpr std::string_view kLevelReportName = "level";
  // What the platform text reads without an Android side; the configuration then reads
  // the desktop's own (engine::AndroidSide::DesktopConfig: this installation's id).
  static constexpr std::string_view kPlatformFallback = "desktop";
  // The build's channel text (a build setting; tests may change it).
  static constexpr std::string_view kBuildChannel = "desktop";
  static inline std::string channelText = std::string(kBuildChannel);

  static AndroidBridge& GetInstance();
  // Drops the instance; the next use makes and inits a fresh one (tests, a restart).
  static void ResetForTests();

  // Runs once: loads the sound folder's clips into a new sound pool; a second call returns.
  void init();
  int loadSound(const std::string& name);
  void playSound(const std::string& name, float volume);
  void unloadSound(int soundId);

  // A prefixed name plays and goes to the second method whatever soundOn says; any other
  // name plays while soundOn is set, except the silent name. The callback is never run.
  void PlaySfx(const std::string& name, std::function<void()> done = nullptr);
  void goToQQ(const std::string& key);
  void goToMore();
  // The Android side's millisecond clock (the device's own when there is none).
  int64_t GetNativeLong() const;
  // Account events of the login: to the Android side (nothing without an activity) and to
  // the report endpoint, the new account's by the second sender, a login by the third.
  void ReportEvent(const std::string& userId, const std::string& userName, const std::string& serverId,
                   const std::string& serverName, int level, int grade, const std::string& event);
  // Stage and level progress go to the Android side as text, and to the report endpoint
  // by the first sender under the kind's name; other kinds are ignored.
  void ReportProgress(UpType kind, const std::string& value);
  void ReportProgress(UpType kind, int value) { ReportProgress(kind, std::to_string(value)); }
  // The activity's texts, or the fallbacks without an Android side.
  std::string GetPlatformText() const;
  std::string GetPlatformConfig() const;
  std::string GetChannelText() const { return channelText; }
  // Hands over the second mode's controller: nothing to do.
  void SetPlayerData(GameCtl2* ctl);
  void SetGameCtl(GameCtl* ctl);
  // GameSound plays through PlaySfx and switches soundOn from now on.
  static void InstallAsGameSound();
  // OnlineServices' advertisements and group link go through the bridges from now on.
  static void InstallAsOnlineBridges();

  engine::Ref<GameCtl> gameCtl;
  // The report senders the game scene carries; none outside it.
  engine::Ref<WebReportSender> reportSender;
  engine::Ref<wb2> reportSender2;
  engine::Ref<wb3> reportSender3;
  engine::AndroidValue activity;
  engine::AndroidValue soundPool;
  bool inited = false;
  bool soundOn = true;

  AndroidBridge(const AndroidBridge&) = delete;
  AndroidBridge& operator=(const AndroidBridge&) = delete;

 private:
  AndroidBridge() = default;
};

}  // namespace game
