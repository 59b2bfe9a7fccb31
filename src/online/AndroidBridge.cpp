/*
 * Connects the game to the Java side through two held objects: the activity, which takes reports
 * and platform questions, and soundPool, which plays sounds and also opens the group and
 * more-games pages. GetInstance makes and initialises the bridge on first use. The Install methods
 * hand lambdas to GameSound and OnlineServices, so that sound and video requests end up here, at
 * AdsManager or at NativeCallBridge. Reports go both to a web sender, if one is set, and to the
 * activity, if there is one.
 */
#include "online/AndroidBridge.h"

#include <memory>
#include <utility>

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/OnlineServices.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "online/AdsManager.h"
#include "online/NativeCallBridge.h"
#include "online/ServerSession.h"
#include "online/WebReportSender.h"
#include "online/wb2.h"
#include "online/wb3.h"

namespace game {

namespace {
std::unique_ptr<AndroidBridge>& Slot() {
  static std::unique_ptr<AndroidBridge> slot;
  return slot;
}

bool HasActivity(const engine::AndroidValue& activity) { return !engine::android::IsNull(activity); }
}  // namespace

AndroidBridge& AndroidBridge::GetInstance() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new AndroidBridge());
    // The slot is filled before init runs, so a GetInstance call made during it finds this object.
    slot->init();
  }
  return *slot;
}

void AndroidBridge::ResetForTests() {
  Slot().reset();
  channelText = std::string(kBuildChannel);
}

void AndroidBridge::init() {
  if (inited) return;
  const std::vector<std::string> clips = engine::Resources::SoundsIn(std::string(kSoundFolder));
  auto& side = engine::AndroidSide::Get();
  // The order matters: the sound object takes the activity as an argument, and each clip is loaded
  // through the sound object.
  activity = side.GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
  soundPool = side.New(engine::android::kSoundClass, {kPoolSize, activity});
  // Playing goes by name as well, so the ids loadSound returns are not kept here.
  for (const std::string& clip : clips) loadSound(engine::Resources::BareName(clip));
  inited = true;
}

int AndroidBridge::loadSound(const std::string& name) {
  return engine::android::AsInt(engine::AndroidSide::Get().Call(soundPool, engine::android::kLoadSound, {name}));
}

void AndroidBridge::playSound(const std::string& name, float volume) {
  engine::AndroidSide::Get().Call(soundPool, engine::android::kPlaySound, {name, volume});
}

void AndroidBridge::unloadSound(int soundId) {
  engine::AndroidSide::Get().Call(soundPool, engine::android::kUnloadSound, {soundId});
}

void AndroidBridge::PlaySfx(const std::string& name, std::function<void()> /*done*/) {
  // The voice test comes first, so a voice clip plays even with soundOn false, and it makes two
  // calls: kPlaySound and kPlayVoice.
  if (name.starts_with(kVoicePrefix)) {
    playSound(name, 1.0f);
    engine::AndroidSide::Get().Call(soundPool, engine::android::kPlayVoice, {name});
  } else if (name != kSilentName && soundOn) {
    playSound(name, 1.0f);
  }
}

void AndroidBridge::goToQQ(const std::string& key) {
  engine::AndroidSide::Get().Call(soundPool, engine::android::kOpenGroup, {key});
}

void AndroidBridge::goToMore() { engine::AndroidSide::Get().Call(soundPool, engine::android::kOpenMoreGames); }

int64_t AndroidBridge::GetNativeLong() const {
  const engine::AndroidValue v = engine::AndroidSide::Get().Call(soundPool, engine::android::kNativeMillis);
  // The device's milliseconds stand in when the Java side gives no number.
  return engine::android::AsLong(v, engine::Device::Get().Millis());
}

void AndroidBridge::ReportEvent(const std::string& userId, const std::string& userName, const std::string& serverId,
                                const std::string& serverName, int level, int grade, const std::string& event) {
  // The endpoint hears the event and the account's level and grade, not who it is.
  if (event == ServerSession::kRegisterEventText) {
    if (wb2* sender = reportSender2.Get()) sender->ReportByText(event);
  } else if (wb3* sender = reportSender3.Get()) {
    sender->ReportByTextWithValues(event, std::to_string(level), std::to_string(grade));
  }
  // Tested only after the web report, which therefore goes out without an activity too.
  if (!HasActivity(activity)) return;
  engine::AndroidSide::Get().Call(activity, engine::android::kReportEvent,
                                  {userId, userName, serverId, serverName, level, grade, event});
}

void AndroidBridge::ReportProgress(UpType kind, const std::string& value) {
  const char* method = nullptr;
  std::string_view name;
  if (kind == UpType::UpType_GK) method = engine::android::kReportStage, name = kStageReportName;
  if (kind == UpType::UpType_Lv) method = engine::android::kReportLevel, name = kLevelReportName;
  // A kind other than stage or level matches neither test above and is dropped before either
  // report.
  if (method == nullptr) return;
  if (WebReportSender* sender = reportSender.Get()) sender->ReportByNameWithValues(std::string(name), value);
  if (HasActivity(activity)) engine::AndroidSide::Get().Call(activity, method, {value});
}

std::string AndroidBridge::GetPlatformText() const {
  if (!HasActivity(activity)) return std::string(kPlatformFallback);
  return engine::android::AsString(engine::AndroidSide::Get().Call(activity, engine::android::kGetPlatformText),
                                   std::string(kPlatformFallback));
}

std::string AndroidBridge::GetPlatformConfig() const {
  // The desktop configuration serves twice: without an activity, and when the activity's answer
  // holds no text.
  if (!HasActivity(activity)) return engine::AndroidSide::DesktopConfig();
  return engine::android::AsString(engine::AndroidSide::Get().Call(activity, engine::android::kGetPlatformConfig),
                                   engine::AndroidSide::DesktopConfig());
}

void AndroidBridge::SetPlayerData(GameCtl2* /*ctl*/) {}

void AndroidBridge::SetGameCtl(GameCtl* ctl) { gameCtl = ctl; }

void AndroidBridge::InstallAsGameSound() {
  // Each sound looks the bridge up anew instead of capturing it, so the hook survives
  // ResetForTests and the first sound may create the bridge.
  GameSound::Install([](const std::string& name) { GetInstance().PlaySfx(name); });
  GameSound::InstallSwitch([](bool on) { GetInstance().soundOn = on; });
}

void AndroidBridge::InstallAsOnlineBridges() {
  OnlineServices::Bridges bridges;
  bridges.rewardAd = [](OnlineServices::AdDone onDone) {
    NativeCallBridge::GetInstanceBridge().ShowRewardAd(std::move(onDone));
  };
  bridges.rewardedVideo = [](OnlineServices::OnAdsResult onResult) {
    AdsManager& ads = AdsManager::GetAdsManager();
    // Set before the video is asked for, since Deliver calls whichever callback is stored when an
    // answer arrives.
    ads.SetResultCallback(std::move(onResult));
    ads.ShowRewardedAd();
  };
  bridges.groupLink = [](const std::string& key) { GetInstance().goToQQ(key); };
  OnlineServices::InstallBridges(std::move(bridges));
}

}  // namespace game
