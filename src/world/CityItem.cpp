#include "world/CityItem.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameCtl.h"
#include "world/CityMapPanel.h"

namespace game {

int CityItem::RingDistance(int current, int destination, int count) {
  const int diff = current - destination;
  return std::min({std::abs(diff), diff + count, count - diff});
}

int CityItem::RingDistance(int destination) {
  GameCtl* ctl = GameCtl::instance;
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  if (current == nullptr) return 0;
  return RingDistance(current->index, destination, static_cast<int>(map->cityNodes.size()));
}

}  // namespace game
