#pragma once

// A node that only sits on the map.

#include "world/MapNodeBase.h"

namespace game {

class PlainMapNode : public MapNodeBase {
 public:
  ENGINE_CLONEABLE(PlainMapNode)
};

}  // namespace game
