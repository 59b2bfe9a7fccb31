/*
 * Runs one rewarded video at a time and passes the Java listener's answers to the stored callback.
 * ShowRewardedAd builds the listener and the video object and sets showing; the answers arrive
 * through the static Deliver, which looks the instance up afresh. The showing flag drops on
 * completion, error or closing, and closing calls nobody.
 */
#include "online/AdsManager.h"

#include <memory>
#include <string>

#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"
#include "engine/Prefs.h"

namespace game {

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<AdsManager>& InstanceSlot() {
  static std::unique_ptr<AdsManager> instance;
  return instance;
}
}  // namespace

AdsManager& AdsManager::GetAdsManager() {
  auto& slot = InstanceSlot();
  // The constructor is private, so make_unique could not reach it.
  if (!slot) slot.reset(new AdsManager());
  return *slot;
}

void AdsManager::ResetInstance() { InstanceSlot().reset(); }

AdsManager::AdsManager() {
  auto& side = engine::AndroidSide::Get();
  const engine::AndroidValue activity =
      side.GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
  side.CallStatic(engine::android::kAdSdkClass, engine::android::kAdSdkStart, {activity});
  started = true;
}

AdsManager::~AdsManager() = default;

bool AdsManager::ShowRewardedAd() {
  if (showing) return false;
  auto& side = engine::AndroidSide::Get();
  if (!side.Present()) return false;
  namespace a = engine::android;
  listener = std::make_shared<engine::AndroidProxy>(a::kAdListener);
  // Start leaves showing set, since the video is still on screen; the two end results clear it.
  listener->On(a::kAdOnShow, [](const engine::AndroidArgs&) { Deliver(ResultType::Start, false); });
  listener->On(a::kAdOnComplete, [](const engine::AndroidArgs&) { Deliver(ResultType::Success, true); });
  listener->On(a::kAdOnError, [](const engine::AndroidArgs&) { Deliver(ResultType::Fail, true); });
  // Closed without being watched to the end: no result, the next video may be asked for.
  listener->On(a::kAdOnClose, [](const engine::AndroidArgs&) {
    if (auto& slot = InstanceSlot()) slot->showing = false;
  });
  const std::string placement =
      engine::Prefs::Get().GetString(std::string(kRewardedPlacementKey), std::string(kDefaultRewardedPlacement));
  rewardedAd = side.New(a::kRewardedAdClass, {placement, listener});
  // Set before the call, so an answer that comes during kAdShow and clears it is not overwritten.
  showing = true;
  side.Call(rewardedAd, a::kAdShow);
  return true;
}

void AdsManager::Deliver(ResultType result, bool finished) {
  auto& slot = InstanceSlot();
  if (!slot) return;
  // Cleared before the callback runs, which may therefore ask for the next video itself.
  if (finished) slot->showing = false;
  // A copy: the callback may set another one.
  const OnAdsResult callback = slot->resultCallback;
  if (callback) callback(result);
}

}  // namespace game
