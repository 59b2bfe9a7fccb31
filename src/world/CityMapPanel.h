#pragma once

// The world map (the controllers' bigMap): the city nodes under its content in child
// order, the city the player is in (saved as its id in the progress counters), the marker
// on it, the cities' marks, and arrivals: a battle description arriving with City_GetTo
// makes its city the current one, starts the battle and hides the map.
//
// City_GetTo carries a BtlInfo (a journey that ends in a battle), an int (a city id on the
// main map; a place index on the second mode's, which its places post), or a CityItem*
// (the time panels' arrival, valid while the message is handled).

#include <string>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "story/PlaceTravelTask.h"
#include "world/CityItem.h"

namespace engine {
class Button;
class Scrollbar;
}  // namespace engine

namespace game {

class CityMapPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(CityMapPanel)

  // The sweep hint's tip.
  static constexpr std::string_view kSweepHintFormat = "先去{0}，城池升级后才能扫荡";
  static constexpr std::string_view kSweepHintArg = "挑战城池";

  void Awake() override;
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  // A tap hides the map, without the click sound.
  void OnTap(const engine::Gesture& gesture) override;

  // Numbers the content's city nodes once (in child order) and refreshes them.
  void CollectCityNodes();
  // Shows the map; its places answer clicks for travel only when clickable. A frame later
  // the current city is read again and shown.
  void OpenMap(bool clickable);
  // Every city's task mark, flags and level label; the first refresh fetches the records.
  void RefreshCities();
  // Saves the city's id as the player's current city (none changes nothing).
  void SelectCity(CityItem* city);
  // The same for the node at that position of the list.
  void SelectCity(int index);
  // The cached current city; without one the city of the saved id. When no city has that
  // id (a new game, a damaged save) the first city of the list, whose id is then saved.
  CityItem* GetCurrentCity();
  // Drops the cache and reads the current city again.
  void RefreshCurrentCity();
  CityItem* FindCityById(int id) const;
  // By the node's scene object name (not its label).
  CityItem* FindCityByName(const std::string& name) const;
  // The marker on the current city, its highlight, the refresh and the scroll to it.
  void ShowCurrentCity();
  // A tip on how sweeping opens, while no city of the challenge kinds has risen a level.
  void ShowSweepHint();

  // Where the scroll bars go to show a node at x, y of size w, h in content W x H.
  static engine::Vec2 ScrollFor(engine::Vec2 position, engine::Vec2 size, engine::Vec2 content);

  // The ring of this map's city nodes for a travel task.
  PlaceTravelTask::TravelRing MakeTravelRing();

  engine::Ref<engine::Object> contentTr;
  // Read only by the second mode's places: the main mode's cities answer every click.
  bool canClickCity = false;
  engine::Ref<engine::Object> youbiao;
  engine::Ref<engine::Scrollbar> scrolH, scrolV;
  engine::Ref<engine::Button> btnSD;

  // The map's city nodes in index order.
  std::vector<engine::Ref<CityItem>> cityNodes;
  engine::Ref<CityItem> currentCity;
  engine::Ref<CityItem> highlightedCity;
  bool ownSectHighlighted = false;
  bool markerPictureSet = false;

 private:
  void MoveTeamToPlace(GameCtl2& second, int placeIndex);
  int SavedCityId() const;
  void SaveCityId(int id);
};

}  // namespace game
