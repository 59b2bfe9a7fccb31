/*
 * Lets the player switch sound, music and game speed, copy the user id and open the group link.
 * The choices live in the preferences, not in the panel: a click stores the new value, and the
 * labels are then drawn from what was stored. Start binds the buttons, draws the labels and puts
 * the stored speed into effect.
 */
#include "game/SettingsPanel.h"

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "online/AndroidBridge.h"
#include "online/ServerSession.h"

namespace game {

namespace {
std::string K(std::string_view key) { return std::string(key); }

void SetLabel(const engine::Ref<engine::Button>& button, std::string_view text) {
  if (!button) return;
  if (engine::Text* label = button->Label()) label->text = std::string(text);
}
}  // namespace

bool SettingsPanel::IsSoundOn() {
  // A key not yet stored reads as on; a stored text other than the on text reads as off.
  return engine::Prefs::Get().GetString(K(kSoundKey), K(kSoundOnText)) == kSoundOnText;
}

bool SettingsPanel::IsMusicOn() {
  return engine::Prefs::Get().GetString(K(kMusicKey), K(kMusicOnText)) == kMusicOnText;
}

int SettingsPanel::GetSpeedIndex() { return engine::Prefs::Get().GetInt(K(kSpeedKey), kDefaultSpeedIndex); }

void SettingsPanel::SetSoundOn(bool on) {
  // The bridge holds its own copy of the flag, so both are written together.
  AndroidBridge::GetInstance().soundOn = on;
  engine::Prefs::Get().SetString(K(kSoundKey), K(on ? kSoundOnText : kSoundOffText));
}

void SettingsPanel::SetMusicOn(bool on) {
  engine::Prefs::Get().SetString(K(kMusicKey), K(on ? kMusicOnText : kMusicOffText));
}

void SettingsPanel::NextSpeedIndex() {
  const int index = GetSpeedIndex();
  // Steps 0, 1, 2 and back to 0; a stored index above 2 also returns to 0. This only stores the
  // index, and ApplySpeed must follow for it to take effect.
  engine::Prefs::Get().SetInt(K(kSpeedKey), index >= 2 ? 0 : index + 1);
}

std::optional<float> SettingsPanel::ScaleForIndex(int index) {
  // Guards the table lookup, since the index comes from the preferences and may be out of range.
  if (index < 0 || index > 2) return std::nullopt;
  return kSpeedScales[index];
}

void SettingsPanel::Start() {
  // The handlers are added once; bound twice, one click would toggle a setting and toggle it
  // straight back.
  if (!bound_) {
    bound_ = true;
    if (btnVoice) btnVoice->onClick.Add([this] { ToggleSound(); });
    if (btnBG) btnBG->onClick.Add([this] { ToggleMusic(); });
    if (btnQQ) btnQQ->onClick.Add([this] { OpenGroupLink(); });
    if (btnCopy) btnCopy->onClick.Add([this] { CopyUserId(); });
    if (btnSpd) btnSpd->onClick.Add([this] { CycleSpeed(); });
  }
  ShowSoundLabel();
  ShowMusicLabel();
  ApplySpeed();
  if (textKF && AndroidBridge::GetInstance().GetChannelText() == kNoSupportChannel) {
    textKF->GetObject()->SetActive(false);
  }
  if (textID) {
    const std::string id = ServerSession::instance ? ServerSession::instance->userId : std::string();
    textID->text = std::string(kIdPrefix) + id;
  }
}

void SettingsPanel::ShowSoundLabel() { SetLabel(btnVoice, IsSoundOn() ? kSoundOnLabel : kSoundOffLabel); }

void SettingsPanel::ShowMusicLabel() { SetLabel(btnBG, IsMusicOn() ? kMusicOnLabel : kMusicOffLabel); }

void SettingsPanel::ApplySpeed() {
  const int index = GetSpeedIndex();
  const std::optional<float> scale = ScaleForIndex(index);
  // An index outside 0 to 2 leaves both the label and the current time scale unchanged.
  if (!scale) return;
  SetLabel(btnSpd, kSpeedLabels[index]);
  engine::Time::SetScale(*scale);
}

void SettingsPanel::ToggleSound() {
  // The click plays under the old setting.
  GameSound::Click();
  SetSoundOn(!IsSoundOn());
  ShowSoundLabel();
}

void SettingsPanel::ToggleMusic() {
  GameSound::Click();
  // Taken before the store, so the same value decides both what is saved and whether the music
  // plays or stops.
  const bool on = !IsMusicOn();
  SetMusicOn(on);
  // The panel's own controller comes first, then the shared instance. With neither, or with no
  // music source, the choice is still saved and shown.
  GameCtl* ctl = gameCtlN ? gameCtlN.Get() : GameCtl::instance.Get();
  if (ctl && ctl->mBgAs) {
    if (on) {
      ctl->mBgAs->Play();
    } else {
      ctl->mBgAs->Stop();
    }
  }
  ShowMusicLabel();
}

void SettingsPanel::CycleSpeed() {
  GameSound::Click();
  NextSpeedIndex();
  ApplySpeed();
}

void SettingsPanel::CopyUserId() {
  GameSound::Click();
  const std::string id = ServerSession::instance ? ServerSession::instance->userId : std::string();
  engine::Device::Get().SetClipboard(id);
  if (GameCtl::instance.Get() && GameCtl::instance->tipLayout) GameCtl::instance->tipLayout->ShowTip(K(kCopyTip));
}

void SettingsPanel::OpenGroupLink() {
  GameSound::Click();
  AndroidBridge::GetInstance().goToQQ(K(kGroupKey));
}

}  // namespace game
