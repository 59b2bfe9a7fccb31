#pragma once

// A picture by sprite name, with a colour (alpha included) and a fill amount 0..1.
//
//   auto* img = obj->AddComponent<engine::Image>("icons/gold");
//   img->sprite = "icons/food";  img->color.a = 0;  img->SetFillAmount(0.25f);
//
// The sprite name is looked up in Resources when drawn; a missing name draws nothing.

#include <algorithm>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class Image : public Component {
 public:
  ENGINE_CLONEABLE(Image)
  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

  std::string sprite;
  Color color = Color::White();
  // Whether taps on this picture reach its object (see Touch).
  bool raycastTarget = true;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
