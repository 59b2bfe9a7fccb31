#pragma once

// The bridge to the Android side for sound effects, links, progress reports and the
// device clock. One instance, made on first use; the controllers hand it themselves and
// their sound player at creation.
//
//   AndroidBridge::GetInstance().PlaySfx("click");           // silent while sfxOn is off
//   AndroidBridge::GetInstance().goToQQ(kGroupKey);          // the player-group link
//
// InstallAsGameSound makes GameSound (the click of every button) play through PlaySfx.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameCtl;
class GameCtl2;

enum class UpType : int { UpType_GK = 0, UpType_Lv = 1, UpType_Other = 2 };

class AndroidBridge {
 public:
  // Effects whose name starts with this are also handed to the Android side.
  static constexpr std::string_view kVoicePrefix = "v_";
  // An effect name that is never played.
  static constexpr std::string_view kSilentName = "none";
  // The channel text on which the main screen offers the more-games link.
  static constexpr std::string_view kMoreGamesPlatform = "more_games";

  static AndroidBridge& GetInstance();

  // Set once, when a controller hands over its sound player; never cleared.
  static inline bool ready = false;

  // Nothing until ready. A voice name plays and goes to the Android side; any other name
  // plays while sfxOn is set, except the silent name.
  void PlaySfx(const std::string& name, std::function<void()> done = nullptr);
  // The platform's channel text.
  std::string GetChannelText() const;
  // The device clock in milliseconds from the Android side (the device's own when absent).
  int64_t GetNativeLong() const;
  // Stage and level progress go to the Android side; other kinds are ignored.
  void ReportProgress(UpType kind, int value);
  // Hands over the second mode's controller: nothing to do on this platform.
  void SetPlayerData(GameCtl2* ctl);
  void SetGameCtl(GameCtl* ctl);
  // The sound player of a controller (its child of a fixed name); sets ready.
  void SetSoundPlayer(engine::AudioSource* player);
  void goToMore();
  void goToQQ(const std::string& key);
  // GameSound plays through PlaySfx from now on.
  static void InstallAsGameSound();

  engine::Ref<GameCtl> gameCtl;
  engine::Ref<engine::AudioSource> soundPlayer;
  bool sfxOn = true;

  // Back to a fresh bridge (tests).
  static void ResetForTests();

  AndroidBridge(const AndroidBridge&) = delete;
  AndroidBridge& operator=(const AndroidBridge&) = delete;

 private:
  AndroidBridge() = default;
  void Play(const std::string& name);
};

}  // namespace game
