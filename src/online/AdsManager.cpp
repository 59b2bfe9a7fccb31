#include "online/AdsManager.h"

#include <memory>

#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"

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

}  // namespace game
