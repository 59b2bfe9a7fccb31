/*
 * Ties three kinds of city to their scenes by giving CityItem one maker per kind, each of which
 * forwards its controller, city and parent to that scene's Create.
 */
#include "plots/cities/CityKindScenes.h"

#include <memory>

#include "plots/cities/PlotScene76.h"
#include "plots/cities/PlotScene77.h"
#include "plots/cities/PlotScene78.h"
#include "world/CityItem.h"

namespace game {

void InstallCityKindScenes() {
  // The scene numbers do not follow the letters: 'B' makes PlotScene77 and 'C' makes PlotScene76,
  // while 'D' makes PlotScene78.
  CityItem::SetKindEventMaker(
      'B', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        return PlotScene77::Create(ctl, city, parent);
      });
  CityItem::SetKindEventMaker(
      'C', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        return PlotScene76::Create(ctl, city, parent);
      });
  CityItem::SetKindEventMaker(
      'D', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        return PlotScene78::Create(ctl, city, parent);
      });
}

}  // namespace game
