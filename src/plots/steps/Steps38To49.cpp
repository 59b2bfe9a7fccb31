// The story scenes of steps 38 to 49.

#include "core/GameCtl.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"

namespace game {

std::span<const StorySceneTable> StoryTablesSteps38To49() { return {}; }

}  // namespace game
