/*
 * Turns the battle's scene objects into draw items on a WindowLayout, working everything out again
 * on each call. Draw collects the points, units and floating texts, fits the points' world
 * positions into the given area, then adds points, units and floating texts in that order, so that
 * later ones lie on top. The passes share local maps: where a point was drawn places the units
 * standing on it, and where a unit was drawn places the texts rising from it. A tap is wired by
 * storing the game's own button in the item, and only while that button is offered.
 */
#include "app/BattleMapView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/StyledText.h"
#include "app/WindowSprites.h"
#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "battle/JumpText.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Touch.h"

namespace app {

namespace {

constexpr float kPointRadius = 13;
constexpr float kUnitRadius = 19;
// A floating text's rise in the scene, as pixels of the drawn map.
constexpr float kRiseToPixels = 0.4f;
constexpr engine::Color kGround{0.72f, 0.66f, 0.52f, 1};
constexpr engine::Color kPoint{0.55f, 0.50f, 0.42f, 1};
constexpr engine::Color kPlayerSide{0.20f, 0.45f, 0.85f, 1};
constexpr engine::Color kOtherSide{0.85f, 0.25f, 0.20f, 1};
constexpr engine::Color kHp{0.20f, 0.75f, 0.25f, 1};
constexpr engine::Color kMoveTarget{0.25f, 0.85f, 0.35f, 1};
constexpr engine::Color kAttackTarget{1.0f, 0.30f, 0.15f, 1};
constexpr engine::Color kSelected{0.98f, 0.82f, 0.20f, 1};
constexpr engine::Color kPlate{0.98f, 0.96f, 0.90f, 0.9f};
constexpr engine::Color kInk{0.15f, 0.13f, 0.12f, 1};

// The unit's own slider wins when it has one; otherwise the share comes from its data. With hp 30
// of 120 that gives 0.25, with 150 of 120 it is clamped to 1, and a maximum of 0 gives an empty
// bar instead of a division by zero.
float HpShare(game::BtlUnit& unit) {
  if (engine::Slider* s = unit.sldHp.Get()) return s->NormalizedValue();
  if (game::UnitData* data = unit.GetUnitData()) {
    const int max = data->GetMaxHp();
    return max > 0 ? std::clamp(static_cast<float>(data->hp) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
  }
  return 0;
}

// True only for a button the player could press now: present, active with its parents,
// interactable and not under a cover. Null is accepted, so callers may pass an unset reference's
// Get().
bool Offered(const engine::Button* b) {
  return b && b->GetObject() && b->GetObject()->ActiveInHierarchy() && b->interactable &&
         !engine::CoverState().Covers(b->GetObject());
}

// The text may be null, but one that is passed must have an object. Blank text counts as hidden,
// and so does text whose own alpha times that of its canvas groups is 0.
bool Shown(const engine::Text* t) {
  return t && t->GetObject()->ActiveInHierarchy() && t->text.find_first_not_of(" \t\r\n") != std::string::npos &&
         t->color.a * engine::CanvasGroup::EffectiveAlpha(t->GetObject()) > 0;
}

// Callers add the ring before the disc it surrounds: a point's ring has radius 18 and its disc 13,
// so a 5 pixel margin stays visible.
void Ring(WindowLayout& layout, engine::Vec2 c, float r, engine::Color color) {
  DrawItem ring;
  ring.kind = DrawItem::Kind::Ring;
  ring.color = color;
  ring.rect = {c.x - r, c.y - r, 2 * r, 2 * r};
  layout.Add(ring);
}

// `at` is the middle of the plate's top edge, not its centre: with x 100 and width 76 the plate
// runs from 62 to 138. Veil and text share one rect and one object, so both lead a tap to the same
// place.
void Plate(WindowLayout& layout, const std::string& text, engine::Vec2 at, const engine::Object* o, float width = 76) {
  DrawItem back;
  back.kind = DrawItem::Kind::Veil;
  back.color = kPlate;
  back.rect = {at.x - width / 2, at.y, width, 16};
  back.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(o));
  layout.Add(back);
  DrawItem t;
  t.kind = DrawItem::Kind::Text;
  t.text = StyledText::Plain(text);
  t.color = kInk;
  t.fontSize = 11;
  t.bold = true;
  t.align = engine::TextAnchor::UpperCenter;
  t.rect = back.rect;
  t.object = back.object;
  layout.Add(t);
}

// What a tap on a drawn part reaches: the button (numbered as the text front-end has it).
void Target(DrawItem& item, WindowLayout& layout, engine::Button* b) {
  // Replaces whatever object the item had. b must not be null; callers pass it through Offered
  // first.
  item.object = engine::Ref<engine::Object>(b->GetObject());
  item.widget = engine::Ref<engine::Component>(b);
  item.number = layout.NumberOf(b);
}

}  // namespace

// Looks at direct children only, and counts inactive ones, which Draw leaves out.
bool BattleMapView::Handles(const engine::Object& o) {
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->GetComponent<game::BtlMapPoint>()) return true;
  return false;
}

void BattleMapView::Draw(WindowLayout& layout, const engine::Object& o, DrawRect area, bool heroSelected) {
  std::vector<const engine::Object*> points;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    const engine::Object* c = o.Child(i);
    if (c->ActiveSelf() && c->GetComponent<game::BtlMapPoint>()) points.push_back(c);
  }
  std::vector<game::BtlUnit*> units;
  // The search is not limited to o's children. Units without an object are dropped here because
  // the loops below dereference it unchecked.
  for (game::BtlUnit* u : engine::Object::FindObjectsOfType<game::BtlUnit>())
    if (u->GetObject()) units.push_back(u);
  std::vector<game::FloatingNumberB*> floats = engine::Object::FindObjectsOfType<game::FloatingNumberB>();
  const game::BtlCtl* ctl = nullptr;
  // Climbs from o itself to the nearest BtlCtl. Without one hero stays null, so no unit is treated
  // as the hero and no item gets `select`.
  for (const engine::Object* p = &o; p && !ctl; p = p->Parent()) ctl = p->GetComponent<game::BtlCtl>();
  const game::BtlUnit* hero = ctl ? ctl->mHero.Get() : nullptr;

  DrawItem ground;
  ground.kind = DrawItem::Kind::Veil;
  ground.color = kGround;
  ground.rect = area;
  ground.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(&o));
  layout.Add(ground);

  // World positions fitted to the map area, one scale for both axes; y grows upwards.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // The limits start inverted so that the first point sets all four. Only points are measured, so
  // a unit placed by its own position may fall outside the fitted area.
  auto grow = [&](engine::Vec3 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const engine::Object* p : points) grow(p->Position());
  const float padX = 48, padTop = 50, padBottom = 40;
  const float areaW = area.w - 2 * padX, areaH = area.h - padTop - padBottom;
  const float spanX = maxX - minX, spanY = maxY - minY;
  // The tighter axis decides; 1e9 takes an axis without extent out of the choice. In a 540 by 520
  // area, 444 by 430 remain, so a span of 600 by 300 gives min(0.74, 1.43) = 0.74.
  const float scale = std::min(spanX > 1 ? areaW / spanX : 1e9f, spanY > 1 ? areaH / spanY : 1e9f);
  // Also true with no points at all, as the spans are then negative.
  const bool flat = spanX <= 1 && spanY <= 1;
  const float midX = area.x + area.w / 2, midY = area.y + padTop + areaH / 2;
  // The index matters only when flat: items then go into a grid of four columns with rows 80
  // apart, so index 5 lands in the second column of the second row. Points, units and floating
  // texts use consecutive index ranges, which keeps them out of each other's cells.
  auto place = [&](engine::Vec3 p, size_t i) -> engine::Vec2 {
    if (flat) {
      const size_t cols = 4;
      return {area.x + padX + (static_cast<float>(i % cols) + 0.5f) * areaW / cols,
              area.y + padTop + static_cast<float>(i / cols) * 80};
    }
    const float s = scale > 1e8f ? 1 : scale;
    return {midX + (p.x - (minX + maxX) / 2) * s, midY - (p.y - (minY + maxY) / 2) * s};
  };
  std::map<const engine::Object*, engine::Vec2> pointAt;
  // Counts the units already placed on each point, to set them side by side.
  std::map<const engine::Object*, int> standing;
  std::map<const engine::Object*, engine::Vec2> unitAt;
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Object* po = points[i];
    auto* point = po->GetComponent<game::BtlMapPoint>();
    const engine::Vec2 c = place(po->Position(), i);
    pointAt[po] = c;
    layout.Skip(po);
    // The ring needs the move button to be offered now, while the disc's colour below follows the
    // point's own highlight flag.
    const bool moveTo = heroSelected && Offered(point->moveBtn.Get());
    if (moveTo) Ring(layout, c, kPointRadius + 5, kMoveTarget);
    DrawItem dot;
    dot.kind = DrawItem::Kind::Disc;
    dot.color = point->isHightLight && heroSelected ? kMoveTarget : kPoint;
    dot.rect = {c.x - kPointRadius, c.y - kPointRadius, 2 * kPointRadius, 2 * kPointRadius};
    dot.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(po));
    // A tap on the point moves there when offered, else uses its building.
    if (moveTo)
      Target(dot, layout, point->moveBtn.Get());
    else if (Offered(point->buildingBtn.Get()))
      Target(dot, layout, point->buildingBtn.Get());
    layout.Add(dot);
    // Its texts (a building's name) on a plate under it, under the plate of a unit on it;
    // the move button's label is the ring.
    float below = c.y + kPointRadius + 2 + (point->HasUnit() ? 22.0f : 0.0f);
    // `below` is c.y + 15 on an empty point and c.y + 37 under a unit, whose name plate ends at
    // c.y + 36.
    const engine::Object* move = point->moveBtn ? point->moveBtn->GetObject() : nullptr;
    for (engine::Text* t : po->GetComponentsInChildren<engine::Text>()) {
      if (!Shown(t) || (move && (t->GetObject() == move || t->GetObject()->IsChildOf(move)))) continue;
      // Uses the dot's object, which Target may have switched to a button, so plate and dot share
      // a tap target.
      Plate(layout, t->text, {c.x, below}, dot.object.Get());
      below += 17;
    }
  }
  for (size_t i = 0; i < units.size(); ++i) {
    game::BtlUnit& u = *units[i];
    const engine::Object* uo = u.GetObject();
    // Comes before the active check, so inactive units are passed to Skip too.
    layout.Skip(uo);
    if (!uo->ActiveInHierarchy()) continue;
    engine::Vec2 c = place(uo->Position(), points.size() + i);
    // The count test matters: pointAt has only the active points, and indexing it with another
    // would insert a position of (0, 0).
    if (game::BtlMapPoint* at = u.place.Get(); at && pointAt.count(at->GetObject())) {
      const int n = standing[at->GetObject()]++;
      c = pointAt[at->GetObject()];
      // Units on one point stand 42 pixels apart: the first on the point, the next at +42, then
      // +84.
      c.x += static_cast<float>(n) * (2 * kUnitRadius + 4);
    }
    unitAt[uo] = c;
    const bool isHero = &u == hero;
    const bool attackable = heroSelected && !isHero && Offered(u.btnAtk.Get());
    if (isHero && heroSelected) Ring(layout, c, kUnitRadius + 5, kSelected);
    if (attackable) Ring(layout, c, kUnitRadius + 5, kAttackTarget);
    game::UnitData* data = u.GetUnitData();
    const std::string name = data ? data->unitLabel : std::string();
    DrawItem body;
    body.kind = DrawItem::Kind::Icon;
    body.side = static_cast<int>(SpriteLook::Shape::Disc);
    body.color = u.isCom ? kOtherSide : kPlayerSide;
    if (u.IsDead()) body.color.a = 0.35f;
    body.text = WindowSprites::FirstCharacter(name);
    body.fontSize = 17;
    body.bold = true;
    body.rect = {c.x - kUnitRadius, c.y - kUnitRadius, 2 * kUnitRadius, 2 * kUnitRadius};
    body.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(uo));
    // The order is the priority of a tap: selecting the hero, then attacking, then showing
    // details.
    if (isHero) {
      body.select = true;
    } else if (attackable) {
      Target(body, layout, u.btnAtk.Get());
    } else if (Offered(u.btnDetail.Get())) {
      Target(body, layout, u.btnDetail.Get());
    }
    layout.Add(body);
    // The hero's self-use target: the item is used on it.
    if (isHero && heroSelected && Offered(u.btnBuffer.Get())) {
      DrawItem use;
      use.kind = DrawItem::Kind::Icon;
      use.side = static_cast<int>(SpriteLook::Shape::Disc);
      use.color = kMoveTarget;
      use.text = "用";
      use.fontSize = 11;
      use.bold = true;
      use.rect = {c.x + kUnitRadius - 6, c.y - kUnitRadius - 6, 18, 18};
      Target(use, layout, u.btnBuffer.Get());
      layout.Add(use);
    }
    if (!u.isKth && !u.isML) {
      DrawItem hp;
      hp.kind = DrawItem::Kind::Bar;
      hp.color = kHp;
      hp.value = HpShare(u);
      hp.rect = {c.x - kUnitRadius - 4, c.y - kUnitRadius - 9, 2 * kUnitRadius + 8, 6};
      layout.Add(hp);
    }
    if (!name.empty()) Plate(layout, name, {c.x, c.y + kUnitRadius + 1}, uo);
    // Its other texts (holding a post, its HP in figures) small above the bar.
    float above = c.y - kUnitRadius - 26;
    for (engine::Text* t : uo->GetComponentsInChildren<engine::Text>()) {
      // Left out are the name, already on the plate, and button labels; floating numbers are drawn
      // by the last loop.
      if (!Shown(t) || t->text == name || t->GetObject()->GetComponentInParent<engine::Button>()) continue;
      bool floating = false;
      for (game::FloatingNumberB* f : floats) floating |= f->num.Get() == t;
      if (floating) continue;
      DrawItem note;
      note.kind = DrawItem::Kind::Text;
      note.text = t->text;
      note.color = kInk;
      note.fontSize = 10;
      note.align = engine::TextAnchor::UpperCenter;
      note.rect = {c.x - 50, above, 100, 15};
      note.object = engine::Ref<engine::Object>(const_cast<engine::Object*>(uo));
      layout.Add(note);
      // Notes stack upwards: the first starts 45 pixels above the unit's centre, the next 59.
      above -= 14;
    }
  }
  for (size_t i = 0; i < floats.size(); ++i) {
    game::FloatingNumberB* f = floats[i];
    engine::Text* t = f->num.Get();
    if (!t || !f->GetObject() || !f->GetObject()->ActiveInHierarchy() || t->text.empty()) continue;
    // A unit's text rises from above the unit as drawn; its spawner sits on the unit.
    engine::Vec2 c = place(f->GetObject()->Position(), points.size() + units.size() + i);
    // Only units drawn above are in unitAt; for any other spawner the text keeps its own fitted
    // position.
    if (game::JumpText* spawner = f->sjTxt.Get(); spawner && unitAt.count(spawner->GetObject())) {
      c = unitAt[spawner->GetObject()];
      // Starts 41 pixels above the unit's centre. With offsetY 0, a rise of 100 beyond the start
      // adds 40 more; a negative sum counts as 0.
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
}

}  // namespace app
