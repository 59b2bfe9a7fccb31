// The story scenes of steps 50 to 61.

#include "core/GameCtl.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"

namespace game {

std::span<const StorySceneTable> StoryTablesSteps50To61() { return {}; }

}  // namespace game
