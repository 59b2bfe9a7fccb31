/*
 * Lays the city map out as draw items on a patch of land. Draw gathers the active cities and then
 * the other map nodes, lets the layout flow the panel's remaining parts into a strip on top, and
 * fits the nodes' positions into what is left below. Roads are added first, then for each node its
 * disc, name plate, extra texts and task mark. The lists of nodes, map positions and canvas
 * positions run in parallel, so one index means the same node in each of them.
 */
#include "app/WorldMapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/StyledText.h"
#include "app/WindowSprites.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/MapNodeBase.h"

namespace app {

namespace {

constexpr engine::Color kLand{0.80f, 0.86f, 0.74f, 1};
constexpr engine::Color kRoad{0.55f, 0.47f, 0.34f, 1};
constexpr engine::Color kCurrent{0.95f, 0.75f, 0.10f, 1};
constexpr engine::Color kPlate{0.98f, 0.96f, 0.90f, 0.92f};
constexpr engine::Color kInk{0.15f, 0.13f, 0.12f, 1};
// Also sets the side padding of the map, so a plate under an outermost node stays inside the land.
constexpr float kPlateWidth = 66;

// A text counts as shown when its object is active, it holds more than blanks, and its own alpha
// times that of its canvas groups is above zero.
bool Shown(const engine::Text* t) {
  return t && t->GetObject()->ActiveInHierarchy() && t->text.find_first_not_of(" \t\r\n") != std::string::npos &&
         t->color.a * engine::CanvasGroup::EffectiveAlpha(t->GetObject()) > 0;
}

}  // namespace

// Draw uses the panel component without a null check, so it may be called only for objects that
// pass here.
bool WorldMapView::Handles(const engine::Object& o) { return o.GetComponent<game::CityMapPanel>() != nullptr; }

void WorldMapView::Draw(WindowLayout& layout, const engine::Object& o, DrawRect area) {
  const auto* map = o.GetComponent<game::CityMapPanel>();
  std::vector<game::CityItem*> cities;
  for (const auto& ref : map->cityNodes)
    if (game::CityItem* c = ref.Get(); c && c->GetObject() && c->GetObject()->ActiveInHierarchy()) cities.push_back(c);
  // The map's other nodes (its shops, a station, a stone) sit on the land beside the cities.
  std::vector<game::MapNodeBase*> nodes(cities.begin(), cities.end());
  // The cities stand at the front of nodes, so index i is a city exactly when i < cities.size().
  // The roads and the loop over the nodes rely on that order.
  if (const engine::Object* content = map->contentTr.Get(); content && !cities.empty()) {
    for (engine::Object* child : content->Children()) {
      auto* n = child->GetComponent<game::MapNodeBase>();
      if (n && !child->GetComponent<game::CityItem>() && child->ActiveInHierarchy()) nodes.push_back(n);
    }
  }
  // The nodes are marked as skipped before the children flow, or they would turn up in the strip
  // as well as on the land.
  for (game::MapNodeBase* n : nodes) layout.Skip(n->GetObject());
  // The map's other parts in a strip at the top.
  float top = area.y + 4;
  for (size_t i = 0; i < o.ChildCount(); ++i) top = layout.Flow(*o.Child(i), area.x + 8, top, area.w - 16);
  if (cities.empty()) return;
  // Starts 2 below the strip; the 6 taken off the height leaves 4 free at the area's foot.
  const DrawRect land{area.x + 4, top + 2, area.w - 8, area.y + area.h - top - 6};
  DrawItem ground;
  ground.kind = DrawItem::Kind::Panel;
  ground.color = kLand;
  ground.rect = land;
  // The reference wants a non-const pointer; the object is not changed here.
  ground.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(&o));
  layout.Add(ground);

  // Map places relative to the map; y grows upwards there.
  std::vector<engine::Vec2> pos;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (game::MapNodeBase* c : nodes) {
    const engine::Vec3 p = c->GetObject()->Position();
    pos.push_back({p.x, p.y});
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Room around the outermost disc centres: 37 at the sides for half a plate, 37 above for a note,
  // 43 below for the name plate.
  const float padX = kPlateWidth / 2 + 4, padTop = kNodeRadius + 20, padBottom = kNodeRadius + 26;
  const float areaW = land.w - 2 * padX, areaH = land.h - padTop - padBottom;
  const float spanX = maxX - minX, spanY = maxY - minY;
  // Nodes that lie within one unit of each other on both axes have no usable places and are set on
  // an ellipse instead.
  const bool placed = spanX > 1 || spanY > 1;
  // One scale for both axes, so the map keeps its shape; centred in the land.
  const float scale = std::min(spanX > 1 ? areaW / spanX : 1e9f, spanY > 1 ? areaH / spanY : 1e9f);
  // Centred across, from the top down: the dialogue box may lie over the stage's foot.
  const float drawnH = spanY > 1 && scale < 1e8f ? spanY * scale : areaH;
  // With areaW 400, areaH 600, spanX 800 and spanY 600 the scale is min(0.5, 1) = 0.5, so the map
  // is 300 high and its middle lies 150 below the top padding.
  const float cx = land.x + land.w / 2, cy = land.y + padTop + drawnH / 2;
  std::vector<engine::Vec2> at;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (placed) {
      // The y term is subtracted because the canvas counts y downwards while the map counts it
      // upwards.
      at.push_back({cx + (pos[i].x - (minX + maxX) / 2) * scale, cy - (pos[i].y - (minY + maxY) / 2) * scale});
    } else {
      // Node 0 stands at the top and the rest follow clockwise: of four nodes, node 1 is at the
      // right.
      const float a = static_cast<float>(2 * std::numbers::pi * static_cast<double>(i) / nodes.size());
      at.push_back({cx + std::sin(a) * areaW / 2, cy - std::cos(a) * areaH / 2});
    }
  }
  // The travel ring: each city to the next.
  if (cities.size() > 1) {
    for (size_t i = 0; i < cities.size(); ++i) {
      // The modulo joins the last city to the first and closes the ring.
      const size_t j = (i + 1) % cities.size();
      // With two cities the second pass would draw the same road backwards.
      if (cities.size() == 2 && i == 1) break;
      DrawItem road;
      road.kind = DrawItem::Kind::Line;
      road.color = kRoad;
      // For a line, the rect's width and height hold the step to the far end and may be negative.
      road.rect = {at[i].x, at[i].y, at[j].x - at[i].x, at[j].y - at[i].y};
      layout.Add(road);
    }
  }
  const engine::CoverState cover;
  const game::CityItem* current = map->currentCity.Get();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const engine::Object& node = *nodes[i]->GetObject();
    const game::CityItem* city = i < cities.size() ? cities[i] : nullptr;
    const engine::Ref<engine::Object> ref(const_cast<engine::Object*>(&node));
    auto* button = node.GetComponent<engine::Button>();
    // A disc is dimmed when its node has no button, the button is not interactable, or something
    // covers the node.
    const bool takes = button && button->interactable && !cover.Covers(&node);
    engine::Text* label = nullptr;
    if (const engine::Object* l = node.Find(std::string(game::MapNodeBase::kNameLabel)))
      label = l->GetComponent<engine::Text>();
    if (!Shown(label)) label = nullptr;
    if (!label)
      for (engine::Text* t : node.GetComponentsInChildren<engine::Text>())
        if (!label && Shown(t)) label = t;
    // The name comes from the first source that has one: the shown name label, any other shown
    // text, the city's record, and last the object's own name.
    const std::string name = label ? label->text : city && city->ctyInfo ? city->ctyInfo->name : node.Name();
    if (city != nullptr && city == current) {
      DrawItem ring;
      ring.kind = DrawItem::Kind::Ring;
      ring.color = kCurrent;
      ring.rect = {at[i].x - kNodeRadius - 6, at[i].y - kNodeRadius - 6, 2 * kNodeRadius + 12, 2 * kNodeRadius + 12};
      layout.Add(ring);
    }
    const SpriteLook look = WindowSprites::Look("city", name);
    DrawItem disc;
    disc.kind = DrawItem::Kind::Icon;
    // For icons, side carries the shape as a number.
    disc.side = static_cast<int>(look.shape);
    disc.color = look.color;
    disc.text = look.glyph;
    disc.fontSize = 16;
    disc.bold = true;
    disc.dim = !takes;
    disc.rect = {at[i].x - kNodeRadius, at[i].y - kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius};
    disc.object = ref;
    if (button) {
      disc.widget = engine::Ref<engine::Component>(button);
      disc.number = layout.NumberOf(button);
    }
    layout.Add(disc);
    DrawItem plate;
    plate.kind = DrawItem::Kind::Text;
    plate.text = StyledText::Plain(name);
    plate.color = kInk;
    plate.fontSize = 12;
    plate.bold = true;
    plate.align = engine::TextAnchor::UpperCenter;
    plate.rect = {at[i].x - kPlateWidth / 2, at[i].y + kNodeRadius + 1, kPlateWidth, 17};
    plate.object = ref;
    DrawItem back;
    back.kind = DrawItem::Kind::Veil;
    back.color = kPlate;
    back.rect = {plate.rect.x + 6, plate.rect.y, plate.rect.w - 12, plate.rect.h};
    back.object = ref;
    // The veil goes in before the plate so that it lies under the name.
    layout.Add(back);
    layout.Add(plate);
    // Its other texts (a counter) above it, its task mark on it.
    float above = at[i].y - kNodeRadius - 16;
    for (engine::Text* t : node.GetComponentsInChildren<engine::Text>()) {
      if (t == label || !Shown(t)) continue;
      DrawItem note;
      note.kind = DrawItem::Kind::Text;
      note.text = t->text;
      note.color = kInk;
      note.fontSize = 11;
      note.align = engine::TextAnchor::UpperCenter;
      note.rect = {at[i].x - kPlateWidth / 2, above, kPlateWidth, 15};
      note.object = ref;
      layout.Add(note);
      // Each further text moves up by its own height of 15, so they stack away from the disc.
      above -= 15;
    }
    if (const engine::Object* mark = node.Find(std::string(game::CityItem::kTaskMarkName));
        mark && mark->ActiveInHierarchy()) {
      DrawItem dot;
      dot.kind = DrawItem::Kind::Icon;
      dot.side = static_cast<int>(SpriteLook::Shape::Disc);
      dot.color = {0.90f, 0.15f, 0.12f, 1};
      dot.text = "!";
      dot.fontSize = 11;
      dot.bold = true;
      dot.rect = {at[i].x + kNodeRadius - 8, at[i].y - kNodeRadius - 4, 14, 14};
      dot.object = ref;
      layout.Add(dot);
    }
  }
}

}  // namespace app
