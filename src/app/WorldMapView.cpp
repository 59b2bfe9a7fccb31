#include "app/WorldMapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Object.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"

namespace app {

namespace {

constexpr float kNodeRadius = 16;
constexpr float kColumnWidth = 96;
constexpr engine::Color kLand{0.80f, 0.86f, 0.74f, 1};
constexpr engine::Color kRoad{0.45f, 0.38f, 0.28f, 1};
constexpr engine::Color kCity{0.70f, 0.25f, 0.20f, 1};
constexpr engine::Color kCurrent{0.95f, 0.75f, 0.10f, 1};

}  // namespace

bool WorldMapView::Handles(const engine::Object& o) { return o.GetComponent<game::CityMapPanel>() != nullptr; }

float WorldMapView::Draw(WindowLayout& layout, const engine::Object& o, float x, float y, float w) {
  const auto* map = o.GetComponent<game::CityMapPanel>();
  std::vector<game::CityItem*> cities;
  for (const auto& ref : map->cityNodes)
    if (game::CityItem* c = ref.Get(); c && c->GetObject() && c->GetObject()->ActiveInHierarchy()) cities.push_back(c);
  if (cities.empty()) {
    // No nodes yet: an ordinary panel.
    for (size_t i = 0; i < o.ChildCount(); ++i) y = layout.Flow(*o.Child(i), x, y, w);
    return y;
  }
  DrawItem land;
  land.kind = DrawItem::Kind::Panel;
  land.color = kLand;
  land.rect = {x, y, w, kMapHeight};
  land.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(&o));
  layout.Add(land);

  // Positions relative to the map; y grows upwards there.
  std::vector<engine::Vec2> pos;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  const engine::Vec3 origin = o.Position();
  for (game::CityItem* c : cities) {
    engine::Vec3 p = c->GetObject()->Position();
    pos.push_back({p.x - origin.x, p.y - origin.y});
    minX = std::min(minX, pos.back().x);
    maxX = std::max(maxX, pos.back().x);
    minY = std::min(minY, pos.back().y);
    maxY = std::max(maxY, pos.back().y);
  }
  const float padX = kColumnWidth / 2 + 4, padTop = kNodeRadius + 6, padBottom = 140;
  const float areaW = w - 2 * padX, areaH = kMapHeight - padTop - padBottom;
  const bool placed = maxX - minX > 1 || maxY - minY > 1;
  std::vector<engine::Vec2> screen;
  for (size_t i = 0; i < cities.size(); ++i) {
    if (placed) {
      const float sx = maxX - minX > 1 ? (pos[i].x - minX) / (maxX - minX) : 0.5f;
      const float sy = maxY - minY > 1 ? (maxY - pos[i].y) / (maxY - minY) : 0.5f;
      screen.push_back({x + padX + sx * areaW, y + padTop + sy * areaH});
    } else {
      const float a = static_cast<float>(2 * std::numbers::pi * static_cast<double>(i) / cities.size());
      screen.push_back({x + w / 2 + std::sin(a) * areaW / 2, y + padTop + areaH / 2 - std::cos(a) * areaH / 2});
    }
  }
  // The travel ring: each city to the next.
  if (cities.size() > 1) {
    for (size_t i = 0; i < cities.size(); ++i) {
      const size_t j = (i + 1) % cities.size();
      if (cities.size() == 2 && i == 1) break;
      DrawItem road;
      road.kind = DrawItem::Kind::Line;
      road.color = kRoad;
      road.rect = {screen[i].x, screen[i].y, screen[j].x - screen[i].x, screen[j].y - screen[i].y};
      layout.Add(road);
    }
  }
  const game::CityItem* current = map->currentCity.Get();
  for (size_t i = 0; i < cities.size(); ++i) {
    const engine::Object& node = *cities[i]->GetObject();
    if (cities[i] == current) {
      DrawItem ring;
      ring.kind = DrawItem::Kind::Disc;
      ring.color = kCurrent;
      ring.rect = {screen[i].x - kNodeRadius - 5, screen[i].y - kNodeRadius - 5, 2 * kNodeRadius + 10,
                   2 * kNodeRadius + 10};
      layout.Add(ring);
    }
    DrawItem dot;
    dot.kind = DrawItem::Kind::Disc;
    dot.color = kCity;
    dot.rect = {screen[i].x - kNodeRadius, screen[i].y - kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius};
    dot.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(&node));
    // The city's key is its node's name.
    dot.text = cities[i]->ctyInfo ? cities[i]->ctyInfo->name : node.Name();
    layout.Add(dot);
    // The node's own texts, marks and controls.
    layout.Flow(node, screen[i].x - kColumnWidth / 2, screen[i].y + kNodeRadius + 2, kColumnWidth);
    layout.Skip(&node);
  }
  float bottom = y + kMapHeight + 4;
  // The map's other children (its buttons, its titles) below it.
  for (size_t i = 0; i < o.ChildCount(); ++i) bottom = layout.Flow(*o.Child(i), x, bottom, w);
  return bottom;
}

}  // namespace app
