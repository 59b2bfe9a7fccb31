#pragma once

// The city map (the controllers' bigMap). So far its opening, its city nodes and the
// messages the controllers pass it; the city items and travel grow here.
//
// City_GetTo carries a BtlInfo (a journey that ends in a battle: the battle starts and the
// map goes), a boxed city index, or a CityItem* (the time panels' arrival): both of the
// latter select the city.

#include <string>
#include <vector>

#include "core/PanelBase.h"
#include "story/PlaceTravelTask.h"
#include "world/CityItem.h"

namespace game {

class CityMapPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(CityMapPanel)

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  // Numbers the map's city nodes once.
  void CollectCityNodes();
  // Shows the map.
  void OpenMap(bool citiesClickable);
  // Refreshes every city item of the map.
  void RefreshCityItems();
  // Makes the node of that index the player's current city and stores its index as the
  // selected city of the player record; an index with no node changes nothing.
  void SelectCity(int index);
  // The same for a node (none changes nothing).
  void SelectCity(CityItem* city);

  // The ring of this map's city nodes for a travel task.
  PlaceTravelTask::TravelRing MakeTravelRing();

  // The city node of that name, or null.
  CityItem* FindCityByName(const std::string& name) const;

  // The city item of the player's current city, or null.
  CityItem* GetCurrentCity() const { return currentCity.Get(); }

  // The map's city nodes in index order, and the player's current city among them.
  std::vector<engine::Ref<CityItem>> cityNodes;
  engine::Ref<CityItem> currentCity;
  bool nodesCollected = false;
  bool citiesClickable = false;
  int refreshCount = 0;
};

}  // namespace game
