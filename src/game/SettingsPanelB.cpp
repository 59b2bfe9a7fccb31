/*
 * Drives a small settings screen whose sound state lives in RunState, not in the panel: a toggle
 * writes the stored switch and the label is then read back from it.
 */
#include "game/SettingsPanelB.h"

#include "core/GameSound.h"
#include "core/RunState.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/SettingsPanel.h"
#include "online/AndroidBridge.h"

namespace game {

void SettingsPanelB::Start() { ShowSoundLabel(); }

void SettingsPanelB::ShowSoundLabel() {
  if (!btnVoice) return;
  if (engine::Text* label = btnVoice->Label()) {
    label->text = std::string(RunState::GetSoundSwitch() ? kSoundOnLabel : kSoundOffLabel);
  }
}

void SettingsPanelB::ToggleSound() {
  GameSound::Click();
  RunState::SetSoundSwitch(!RunState::GetSoundSwitch());
  // Must follow the write, because the label is taken from RunState and not passed in.
  ShowSoundLabel();
}

void SettingsPanelB::OpenGroupLink() {
  GameSound::Click();
  // The key comes from SettingsPanel, so both classes use one definition.
  AndroidBridge::GetInstance().goToQQ(std::string(SettingsPanel::kGroupKey));
}

void SettingsPanelB::OpenQuestions() {
  GameSound::Click();
  if (!wtLayout) return;
  wtLayout->Show();
  // A sub-screen of the settings: drawn over them, so its close is the one a tap reaches.
  if (engine::Object* o = wtLayout->GetObject()) o->SetAsLastSibling();
}

}  // namespace game
