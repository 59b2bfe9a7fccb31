#include "app/BattleMapView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/JumpText.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace app {

namespace {

constexpr float kPointRadius = 14;
constexpr float kUnitRadius = 18;
// A floating text's rise in the scene, as pixels of the drawn map.
constexpr float kRiseToPixels = 0.4f;
constexpr engine::Color kGround{0.72f, 0.66f, 0.52f, 1};
constexpr engine::Color kPoint{0.50f, 0.46f, 0.40f, 1};
constexpr engine::Color kPlayerSide{0.20f, 0.45f, 0.85f, 1};
constexpr engine::Color kOtherSide{0.85f, 0.25f, 0.20f, 1};
constexpr engine::Color kHp{0.20f, 0.75f, 0.25f, 1};

float HpShare(game::BtlUnit& unit) {
  if (engine::Slider* s = unit.sldHp.Get()) return s->NormalizedValue();
  if (game::UnitData* data = unit.GetUnitData()) {
    const int max = data->GetMaxHp();
    return max > 0 ? std::clamp(static_cast<float>(data->hp) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
  }
  return 0;
}

}  // namespace

bool BattleMapView::Handles(const engine::Object& o) {
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->GetComponent<game::BtlMapPoint>()) return true;
  return false;
}

float BattleMapView::Draw(WindowLayout& layout, const engine::Object& o, float x, float y, float w) {
  std::vector<const engine::Object*> points;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    const engine::Object* c = o.Child(i);
    if (c->ActiveSelf() && c->GetComponent<game::BtlMapPoint>()) points.push_back(c);
  }
  std::vector<game::BtlUnit*> units;
  for (game::BtlUnit* u : engine::Object::FindObjectsOfType<game::BtlUnit>())
    if (u->GetObject()) units.push_back(u);
  std::vector<game::FloatingNumberB*> floats = engine::Object::FindObjectsOfType<game::FloatingNumberB>();

  DrawItem ground;
  ground.kind = DrawItem::Kind::Panel;
  ground.color = kGround;
  ground.rect = {x, y, w, kMapHeight};
  ground.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(&o));
  layout.Add(ground);

  // World positions fitted to the map area; y grows upwards in the scene.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  auto grow = [&](engine::Vec3 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const engine::Object* p : points) grow(p->Position());
  for (game::BtlUnit* u : units) grow(u->GetObject()->Position());
  const float pad = 60;
  const float areaW = w - 2 * pad, areaH = kMapHeight - 2 * pad;
  const float spanX = maxX - minX, spanY = maxY - minY;
  const float scale = std::min(spanX > 1 ? areaW / spanX : 1e9f, spanY > 1 ? areaH / spanY : 1e9f);
  const bool flat = spanX <= 1 && spanY <= 1;
  auto place = [&](engine::Vec3 p, size_t i) -> engine::Vec2 {
    if (flat) {
      // Nothing placed yet: a grid.
      const size_t cols = 4;
      return {x + pad + (static_cast<float>(i % cols) + 0.5f) * areaW / cols,
              y + pad + static_cast<float>(i / cols) * 70};
    }
    const float s = scale > 1e8f ? 1 : scale;
    return {x + w / 2 + (p.x - (minX + maxX) / 2) * s, y + kMapHeight / 2 - (p.y - (minY + maxY) / 2) * s};
  };
  // A unit stands on its point's drawn place; more than one on a point side by side.
  std::map<const engine::Object*, engine::Vec2> pointAt;
  std::map<const engine::Object*, int> standing;
  std::map<const engine::Object*, engine::Vec2> unitAt;
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Vec2 c = place(points[i]->Position(), i);
    pointAt[points[i]] = c;
    DrawItem dot;
    dot.kind = DrawItem::Kind::Disc;
    dot.color = kPoint;
    dot.rect = {c.x - kPointRadius, c.y - kPointRadius, 2 * kPointRadius, 2 * kPointRadius};
    dot.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(points[i]));
    layout.Add(dot);
    layout.PartsBelow(*points[i], c.x - 40, c.y + kPointRadius + 2, 80);
    layout.Skip(points[i]);
  }
  for (size_t i = 0; i < units.size(); ++i) {
    game::BtlUnit& u = *units[i];
    const engine::Object* uo = u.GetObject();
    if (!uo->ActiveInHierarchy()) {
      layout.Skip(uo);
      continue;
    }
    engine::Vec2 c = place(uo->Position(), points.size() + i);
    if (game::BtlMapPoint* at = u.place.Get(); at && pointAt.count(at->GetObject())) {
      const int n = standing[at->GetObject()]++;
      c = pointAt[at->GetObject()];
      c.x += static_cast<float>(n) * (2 * kUnitRadius + 4);
      c.y -= kUnitRadius + 4;
    }
    unitAt[uo] = c;
    DrawItem body;
    body.kind = DrawItem::Kind::Disc;
    body.color = u.isCom ? kOtherSide : kPlayerSide;
    if (u.IsDead()) body.color.a = 0.35f;
    body.rect = {c.x - kUnitRadius, c.y - kUnitRadius, 2 * kUnitRadius, 2 * kUnitRadius};
    body.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(uo));
    if (game::UnitData* data = u.GetUnitData()) body.text = data->unitLabel;
    layout.Add(body);
    DrawItem hp;
    hp.kind = DrawItem::Kind::Bar;
    hp.color = kHp;
    hp.value = HpShare(u);
    hp.rect = {c.x - kUnitRadius, c.y - kUnitRadius - 8, 2 * kUnitRadius, 5};
    layout.Add(hp);
    layout.PartsBelow(*uo, c.x - 40, c.y + kUnitRadius + 2, 80);
    layout.Skip(uo);
  }
  for (size_t i = 0; i < floats.size(); ++i) {
    game::FloatingNumberB* f = floats[i];
    engine::Text* t = f->num.Get();
    if (!t || !f->GetObject() || !f->GetObject()->ActiveInHierarchy() || t->text.empty()) continue;
    // A unit's text rises from above the unit as drawn; its spawner sits on the unit.
    engine::Vec2 c = place(f->GetObject()->Position(), points.size() + units.size() + i);
    if (game::JumpText* spawner = f->sjTxt.Get(); spawner && unitAt.count(spawner->GetObject())) {
      c = unitAt[spawner->GetObject()];
      c.y -=
          kUnitRadius + 22 + std::max(0.0f, f->rise - game::FloatingNumberB::kStartRise + f->offsetY) * kRiseToPixels;
    }
    DrawItem num;
    num.kind = DrawItem::Kind::Text;
    num.text = t->text;
    num.color = t->color;
    num.fontSize = std::max(16, t->fontSize);
    num.bold = true;
    num.align = engine::TextAnchor::MiddleCenter;
    num.rect = {c.x - 130, c.y - 14, 260, 28};
    layout.Add(num);
    layout.Skip(f->GetObject());
  }
  float bottom = y + kMapHeight + 4;
  for (size_t i = 0; i < o.ChildCount(); ++i) bottom = layout.Flow(*o.Child(i), x, bottom, w);
  return bottom;
}

}  // namespace app
