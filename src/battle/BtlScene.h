#pragma once

// The battle screen as the scene holds it, built in code: the battle controller's object
// with its screen references and the battle maps, one per place (points with their names,
// positions, flags and buildings, the unit and NPC layers with their NPC anchors), and the
// move button's template.
//
//   game::RegisterBattleTemplates();                    // before the resource cache loads
//   game::BtlCtl* battle = game::BuildBattleScreen(canvas);

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BtlCtl;

// One point of a place's map.
struct BtlPointRow {
  std::string_view name;  // its prefix gives the terrain
  float x, y;
  bool login;
  std::string_view building;  // the building's label; empty: none
  bool training;
};

// One place's map.
struct BtlPlaceRow {
  std::string_view name;
  std::span<const BtlPointRow> points;
  int npcAnchors;
};

// Every place with a map of its own: the fallback places and the guided tower.
std::span<const BtlPlaceRow> BattlePlaces();
// The guided tower's place name.
inline constexpr std::string_view kGuideTowerPlace = "试炼塔";

void RegisterBattleTemplates();
// A battle unit's object from a unit template (portrait, HP bar with its text and fill,
// effect panel, hold tip and the three buttons) under parent; built in place when the
// resource cache lacks the template.
inline constexpr std::string_view kUnitTemplate = "BtlUnit";
engine::Object* MakeUnitObject(engine::Object* parent, const std::string& name,
                               std::string_view templateName = kUnitTemplate);
// The controller's object (inactive) under parent, with the maps and the screen.
BtlCtl* BuildBattleScreen(engine::Object* parent);
// One place's map under the maps' root.
engine::Object* BuildBattlePlace(engine::Object* mapRoot, const BtlPlaceRow& row);

}  // namespace game
