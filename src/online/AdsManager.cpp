#include "online/AdsManager.h"

#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"

namespace game {

AdsManager& AdsManager::GetAdsManager() {
  static AdsManager manager;
  return manager;
}

AdsManager::AdsManager() {
  auto& side = engine::AndroidSide::Get();
  const engine::AndroidValue activity =
      side.GetStatic(engine::android::kActivityClass, engine::android::kActivityField);
  side.CallStatic(engine::android::kAdSdkClass, engine::android::kAdSdkStart, {activity});
  started = true;
}

}  // namespace game
