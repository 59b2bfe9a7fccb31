#pragma once

// The main mode's settings screen (the main controller's editLayout): sound effects and
// background music on or off, the game speed, the account id with a copy button and the
// player-group link. The settings live only in the settings store; the static readers and
// writers work without the screen (the main controller reads them at start-up).
//
//   Time::SetScale(SettingsPanel::ScaleForIndex(SettingsPanel::GetSpeedIndex()).value_or(...));

#include <optional>
#include <string>
#include <string_view>

#include "core/PanelBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SettingsPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(SettingsPanel)

  // ---- Settings-store keys and their texts (stored: never change them) ----
  static constexpr std::string_view kSoundKey = "set_sfx";
  static constexpr std::string_view kSoundOnText = "sfx_on";
  static constexpr std::string_view kSoundOffText = "sfx_off";
  static constexpr std::string_view kMusicKey = "set_music";
  static constexpr std::string_view kMusicOnText = "music_on";
  static constexpr std::string_view kMusicOffText = "music_off";
  static constexpr std::string_view kSpeedKey = "game_speed";
  static constexpr int kDefaultSpeedIndex = 1;

  // ---- Labels and fixed texts ----
  static constexpr std::string_view kSoundOnLabel = "音效：开";
  static constexpr std::string_view kSoundOffLabel = "音效：关";
  static constexpr std::string_view kMusicOnLabel = "音乐：开";
  static constexpr std::string_view kMusicOffLabel = "音乐：关";
  static constexpr std::string_view kSpeedLabels[3] = {"速度：1倍", "速度：1.6倍", "速度：2.4倍"};
  static constexpr float kSpeedScales[3] = {1.0f, 1.6f, 2.4f};
  static constexpr std::string_view kIdPrefix = "ID：";
  static constexpr std::string_view kCopyTip = "已复制到剪贴板";
  static constexpr std::string_view kGroupKey = "sect_player_group";
  // On this channel the support label is hidden.
  static constexpr std::string_view kNoSupportChannel = "google";

  // ---- Readers and writers ----
  static bool IsSoundOn();
  static bool IsMusicOn();
  static int GetSpeedIndex();
  // Sets the bridge's effects flag and stores the on or off text.
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  // 2 or more becomes 0, anything else goes up by one.
  static void NextSpeedIndex();
  // The time scale of a speed index; none outside 0 to 2.
  static std::optional<float> ScaleForIndex(int index);

  void Start() override;

  // ---- Button handlers (each starts with the click sound) ----
  void ToggleSound();
  void ToggleMusic();
  void CycleSpeed();
  void CopyUserId();
  void OpenGroupLink();

  void ShowSoundLabel();
  void ShowMusicLabel();
  // Label and time scale by the stored index; another index changes neither.
  void ApplySpeed();

  // ---- Scene references ----
  engine::Ref<engine::Button> btnVoice, btnBG, btnQQ, btnCopy, btnSpd;
  engine::Ref<engine::Text> textKF, textID;

 private:
  bool bound_ = false;
};

}  // namespace game
