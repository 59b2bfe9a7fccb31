#include "online/NativeCallBridge.h"

#include <memory>

#include "engine/AndroidNames.h"
#include "engine/AndroidProxy.h"
#include "engine/AndroidSide.h"

namespace game {

void NativeCallBridge::ShowRewardAd(AdDoneCallback onDone) {
  auto proxy = std::make_shared<engine::AndroidProxy>(engine::android::kAdListener);
  auto done = std::make_shared<AdDoneCallback>(std::move(onDone));
  proxy->On(engine::android::kAdOnComplete, [done](const engine::AndroidArgs&) {
    if (*done) {
      auto cb = std::move(*done);
      *done = nullptr;
      cb(true);
    }
  });
  auto activity =
      engine::AndroidSide::Get().GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
  engine::AndroidSide::Get().Call(activity, engine::android::kShowRewardAd, {engine::AndroidValue(proxy)});
}

}  // namespace game
