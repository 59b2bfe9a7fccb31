/*
 * Walks from an object up through its parents on each call, combining the canvas groups found;
 * nothing is cached.
 */
#include "engine/CanvasGroup.h"

#include "engine/Object.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Object* object) {
  // One refusing group at any level decides; a null object gives true.
  for (const Object* o = object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (!g->interactable) return false;
  return true;
}

bool CanvasGroup::AllowsRaycasts(const Object* object) {
  for (const Object* o = object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (!g->blocksRaycasts) return false;
  return true;
}

float CanvasGroup::EffectiveAlpha(const Object* object) {
  float a = 1.0f;
  // Alphas 0.5 and 0.5 give 0.25.
  for (const Object* o = object; o; o = o->Parent())
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) a *= g->alpha;
  return a;
}

}  // namespace engine
