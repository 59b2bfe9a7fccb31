#pragma once

// A text label: plain state that the front-end draws.
//
//   auto* t = obj->AddComponent<engine::Text>("Hello");
//   t->text = "...";  t->color.a = 0.5f;  t->fontSize = 24;  t->bold = true;
//   t->alignment = engine::TextAnchor::MiddleCenter;  t->bestFit = true;

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Component {
 public:
  ENGINE_CLONEABLE(Text)
  Text() = default;
  explicit Text(std::string initial) : text(std::move(initial)) {}

  std::string text;
  Color color = Color::Black();
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Shrinks the font to fit the rect when drawn.
  bool bestFit = false;
};

}  // namespace engine
