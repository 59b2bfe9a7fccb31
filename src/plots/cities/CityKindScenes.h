#pragma once

// The city scenes that open on arrival at the kinds of city B, C and D of the world map,
// made through the city's kind maker (CityItem::SetKindEventMaker); installed at start-up.

namespace game {

void InstallCityKindScenes();

}  // namespace game
