#pragma once

// Vertical, horizontal or grid arrangement of an object's children. Only the settings and the
// children's order are kept; the front-end lays them out in sibling order.
//
//   auto* lg = list->AddComponent<engine::LayoutGroup>(engine::LayoutGroup::Kind::Vertical);
//   lg->padding = {10, 10, 5, 5};  lg->spacing = 4;

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {

class LayoutGroup : public Component {
 public:
  ENGINE_CLONEABLE(LayoutGroup)
  enum class Kind { Vertical, Horizontal, Grid };
  struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
  };

  LayoutGroup() = default;
  explicit LayoutGroup(Kind k) : kind(k) {}

  Kind kind = Kind::Vertical;
  Padding padding;
  // Between neighbours; a grid uses cellSpacing instead.
  float spacing = 0;
  // Grid only.
  Vec2 cellSize{100, 100};
  Vec2 cellSpacing{0, 0};
  int constraintCount = 0;  // columns of a grid; 0: as many as fit
};

}  // namespace engine
