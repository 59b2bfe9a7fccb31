#pragma once

// Data for the scene only: a picture and a position that the scene links together.
// No code reads them.

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"

namespace game {

class ImageSourceRef : public engine::Component {
 public:
  ENGINE_CLONEABLE(ImageSourceRef)

  engine::Ref<engine::Image> sourceImage;
  engine::Ref<engine::Object> parentTransform;

  void RemapRefs(const engine::CloneMap& map) override {
    sourceImage = map.Map(sourceImage);
    parentTransform = map.Map(parentTransform);
  }
};

}  // namespace game
