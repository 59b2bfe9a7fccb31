// The story scenes of steps 62 to 74.

#include "core/GameCtl.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"

namespace game {

std::span<const StorySceneTable> StoryTablesSteps62To74() { return {}; }

}  // namespace game
