/*
 * Builds its scene with the same sequence of calls as PlotScene76, but with its own opening and
 * the opposite kind of draw test.
 */
#include "plots/PlotScene77.h"

#include <string>

#include "core/DialogKeys.h"
#include "plots/CityScenePools.h"

namespace game {

std::shared_ptr<PlotScene77> PlotScene77::Create(GameCtl* ctl, CityItem* city,
                                                 const std::shared_ptr<PlotEvent>& parent) {
  auto scene = std::make_shared<PlotScene77>(ctl, city, parent);
  // Here the high draws pass, and the bound itself is left out: 5 passes, 4 does not.
  scene->SetExtraPoolLine(std::string(kActionCarriage), [](int draw) { return draw > 4; });
  scene->AddCityIntro(std::string(DialogKeys::kNarrator), std::string(kIntroLine));
  CityScenePools::AddPools(*scene);
  return scene;
}

}  // namespace game
