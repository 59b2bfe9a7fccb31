/*
 * Builds the scene in a fixed order: the extra pool line and its draw test, the narrator's
 * opening, then the pools.
 */
#include "plots/PlotScene76.h"

#include <string>

#include "core/DialogKeys.h"
#include "plots/CityScenePools.h"

namespace game {

std::shared_ptr<PlotScene76> PlotScene76::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto scene = std::make_shared<PlotScene76>(ctl, city, parent);
  // The test lets the line in for draws up to and including 2: a draw of 2 passes, 3 does not.
  scene->SetExtraPoolLine(std::string(kActionCarriage), [](int draw) { return draw <= 2; });
  scene->AddCityIntro(std::string(DialogKeys::kNarrator), std::string(kIntroLine));
  CityScenePools::AddPools(*scene);
  return scene;
}

}  // namespace game
