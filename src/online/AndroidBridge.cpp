#include "online/AndroidBridge.h"

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Sound.h"

namespace game {

namespace {
engine::AndroidValue Activity() {
  return engine::AndroidSide::Get().GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
}
}  // namespace

AndroidBridge& AndroidBridge::GetInstance() {
  static AndroidBridge bridge;
  return bridge;
}

void AndroidBridge::ResetForTests() {
  AndroidBridge& b = GetInstance();
  b.gameCtl = nullptr;
  b.soundPlayer = nullptr;
  b.sfxOn = true;
  ready = false;
}

void AndroidBridge::Play(const std::string& name) {
  if (soundPlayer) {
    soundPlayer->PlayOneShot(name);
  } else {
    engine::Sound::Get().PlayEffect(name);
  }
}

void AndroidBridge::PlaySfx(const std::string& name, std::function<void()> done) {
  if (!ready) return;
  if (name.compare(0, kVoicePrefix.size(), kVoicePrefix) == 0) {
    Play(name);
    engine::AndroidSide::Get().Call(Activity(), engine::android::kPlayVoice, {name});
  } else if (sfxOn && name != kSilentName) {
    Play(name);
  }
  if (done) done();
}

std::string AndroidBridge::GetChannelText() const {
  return engine::android::AsString(engine::AndroidSide::Get().Call(Activity(), engine::android::kGetPlatformText));
}

int64_t AndroidBridge::GetNativeLong() const {
  const engine::AndroidValue v =
      engine::AndroidSide::Get().CallStatic(engine::android::kSoundClass, engine::android::kNativeMillis);
  return engine::android::AsLong(v, engine::Device::Get().Millis());
}

void AndroidBridge::ReportProgress(UpType kind, int value) {
  const char* method = nullptr;
  if (kind == UpType::UpType_GK) method = engine::android::kReportStage;
  if (kind == UpType::UpType_Lv) method = engine::android::kReportLevel;
  if (method) engine::AndroidSide::Get().Call(Activity(), method, {value});
}

void AndroidBridge::SetPlayerData(GameCtl2* /*ctl*/) {}

void AndroidBridge::SetGameCtl(GameCtl* ctl) { gameCtl = ctl; }

void AndroidBridge::SetSoundPlayer(engine::AudioSource* player) {
  soundPlayer = player;
  ready = true;
}

void AndroidBridge::goToMore() { engine::AndroidSide::Get().Call(Activity(), engine::android::kOpenMoreGames); }

void AndroidBridge::goToQQ(const std::string& key) {
  engine::AndroidSide::Get().Call(Activity(), engine::android::kOpenGroup, {key});
}

void AndroidBridge::InstallAsGameSound() {
  GameSound::Install([](const std::string& name) { GetInstance().PlaySfx(name); });
}

}  // namespace game
