/*
 * Looks up an optional counter label once and then advances it on each fixed step, but only while
 * the label is active in the scene.
 */
#include "world/MapMarkerTimer.h"

#include <string>

#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace game {

void MapMarkerTimer::Start() {
  engine::Object* obj = GetObject();
  engine::Object* label = obj != nullptr ? obj->Find(kCounterLabel) : nullptr;
  counterLabel = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
}

void MapMarkerTimer::FixedUpdate() {
  engine::Text* label = counterLabel.Get();
  if (label == nullptr || label->GetObject() == nullptr || !label->GetObject()->ActiveInHierarchy()) return;
  if (elapsed < kCounterEnd) {
    elapsed += engine::Time::FixedDeltaTime();
    // The cast drops the fraction, so 3.7 shows as 3.
    label->text = std::to_string(static_cast<int>(elapsed)) + std::string(kCounterSuffix);
  } else {
    // Restarts the count from zero should the label be shown again.
    elapsed = 0.0f;
    label->GetObject()->SetActive(false);
  }
}

}  // namespace game
