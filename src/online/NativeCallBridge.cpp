/*
 * Asks the Android side for a rewarded advertisement and decides whether its reward is due.
 * ShowRewardAd makes a new AdCallbackProxy for each request; the proxy notes the start time,
 * closes the loading tip on the callbacks and lets Complete post the reward.
 */
#include "online/NativeCallBridge.h"

#include <charconv>
#include <memory>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "online/AndroidBridge.h"

namespace game {

int64_t AdCallbackProxy::MinWatchMillis() {
  // Stays 0 when the text does not begin with a number, since from_chars then leaves it untouched.
  int64_t value = 0;
  std::from_chars(kMinWatchMillisText.data(), kMinWatchMillisText.data() + kMinWatchMillisText.size(), value);
  return value;
}

AdCallbackProxy::AdCallbackProxy(GameCtl* ctl, AdDoneCallback done)
    : engine::AndroidProxy(engine::android::kAdListener),
      onDone(std::move(done)),
      mGctl(ctl),
      qitou(AndroidBridge::GetInstance().GetNativeLong()) {
  // None of these four grants anything; the reward hangs on the complete callback alone.
  for (const char* method : {engine::android::kAdOnShow, engine::android::kAdOnClick, engine::android::kAdOnClose,
                             engine::android::kAdOnError}) {
    On(method, [this](const engine::AndroidArgs&) { CloseTip(); });
  }
  On(engine::android::kAdOnMessage, [this](const engine::AndroidArgs& args) {
    GameCtl* ctl = mGctl.Get();
    if (ctl != nullptr && ctl->tipLayout && !args.empty()) ctl->tipLayout->ShowTip(engine::android::AsString(args[0]));
  });
  On(engine::android::kAdOnComplete, [this](const engine::AndroidArgs&) { Complete(); });
}

void AdCallbackProxy::CloseTip() {
  GameCtl* ctl = mGctl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowHideLoading(false);
}

void AdCallbackProxy::Complete() {
  CloseTip();
  const int64_t watched = AndroidBridge::GetInstance().GetNativeLong() - qitou;
  // Exactly 2000 ms is too short, 2001 is enough. The count starts when the proxy is made, so
  // loading time is included.
  if (watched <= MinWatchMillis() || !onDone) return;
  // Granted once. It runs after the advertisement's own callbacks of this moment, so
  // its close callback does not hide what the reward shows.
  AdDoneCallback reward = std::move(onDone);
  // A moved-from std::function may still hold a target; emptying it makes a second complete
  // callback stop at the test above.
  onDone = nullptr;
  engine::AndroidSide::Get().Post(std::move(reward));
}

void NativeCallBridge::BindActivity(GameCtl* ctl) {
  SetGameCtl(ctl);
  activity = engine::AndroidSide::Get().GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
}

void NativeCallBridge::ShowRewardAd(AdDoneCallback onDone) {
  GameCtl* ctl = GetGameCtl();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kLoadingText), true);
  // Fetches the activity here when none has been stored yet.
  if (engine::android::IsNull(activity))
    activity = engine::AndroidSide::Get().GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
  auto proxy = std::make_shared<AdCallbackProxy>(ctl, std::move(onDone));
  engine::AndroidSide::Get().Call(activity, engine::android::kShowRewardAd, {engine::AndroidValue(proxy)});
}

}  // namespace game
