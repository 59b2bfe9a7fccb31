#include "plots/CityScenePools.h"

#include <string>
#include <vector>

#include "story/PlotEvent.h"

namespace game {

void CityScenePools::AddPools(PlotEvent& scene) {
  const std::vector<std::string> actions = {
      std::string(PlotEvent::kActionFind),    std::string(PlotEvent::kActionSearchA),
      std::string(PlotEvent::kActionSearchB), std::string(PlotEvent::kActionFindC),
      std::string(PlotEvent::kActionFindD),   std::string(PlotEvent::kActionChallenge),
  };
  if (scene.cityOptionTiers.empty()) {
    scene.AddLinePools(actions);
    return;
  }
  for (const auto& tier : scene.cityOptionTiers) scene.AddPoolWithOptions(2, tier, actions);
}

}  // namespace game
