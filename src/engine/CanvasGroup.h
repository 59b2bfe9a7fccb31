#pragma once

// Alpha and interactivity of an object and everything below it.
//
//   auto* g = panel->AddComponent<engine::CanvasGroup>();
//   g->alpha = 0.5f;           // multiplies the drawn alpha below
//   g->interactable = false;   // buttons, toggles, sliders and inputs below take no input
//   g->blocksRaycasts = false; // taps pass through everything below

#include "engine/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
 public:
  ENGINE_CLONEABLE(CanvasGroup)

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Whether the canvas groups on object and its parents let input through.
  static bool AllowsInteraction(const Object* object);
  static bool AllowsRaycasts(const Object* object);
  // The product of the alphas on object and its parents.
  static float EffectiveAlpha(const Object* object);
};

}  // namespace engine
