// The story scenes of steps 26 to 37.

#include "core/GameCtl.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"

namespace game {

std::span<const StorySceneTable> StoryTablesSteps26To37() { return {}; }

}  // namespace game
