#include "engine/Touch.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/Toggle.h"

namespace engine {

namespace {

bool Reachable(const Object* o) { return o && o->ActiveInHierarchy() && CanvasGroup::AllowsRaycasts(o); }

// Behaviours take input only while active and enabled; plain components always.
bool Listening(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  return c->IsAlive() && (!b || b->IsActiveAndEnabled());
}

// Sibling indexes from the root list down to o: compared as they stand, they order objects
// as they are drawn (a parent before its children, earlier siblings first).
std::vector<int> DrawOrder(const Object* o) {
  std::vector<int> order;
  for (; o; o = o->Parent()) order.push_back(o->SiblingIndex());
  std::reverse(order.begin(), order.end());
  return order;
}

bool Shown(const Object& o) {
  const Vec3 scale = o.LocalScale();
  // One being destroyed is gone for input at once, though it goes at the end of the frame.
  return o.IsAlive() && !o.IsPendingDestroy() && o.ActiveSelf() && scale.x != 0 && scale.y != 0;
}

// Depth first: the last shown covering object of o's subtree, o included, and the shown
// covers that cover only within an object.
void FindCovers(Object& o, Object*& top, std::vector<Object*>& within) {
  if (!Shown(o)) return;
  if (o.Covers()) {
    if (o.CoversWithin())
      within.push_back(&o);
    else
      top = &o;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) FindCovers(*o.Child(i), top, within);
}

}  // namespace

CoverState::CoverState() {
  Object* top = nullptr;
  std::vector<Object*> within;
  for (Object* root : Object::Roots())
    if (root) FindCovers(*root, top, within);
  if (top) {
    top_ = top;
    topOrder_ = DrawOrder(top);
  }
  for (Object* c : within) within_.push_back({c->CoversWithin(), DrawOrder(c)});
}

bool CoverState::Covers(const Object* o) const {
  // Inside the cover, its order has the cover's as a prefix and compares after it.
  if (!o || (!top_ && within_.empty())) return false;
  const std::vector<int> order = DrawOrder(o);
  if (top_ && order < topOrder_) return true;
  for (const Within& w : within_)
    if (w.scope && o->IsChildOf(w.scope.Get()) && order < w.order) return true;
  return false;
}

std::shared_ptr<Component> TapGesture::Clone() const {
  auto copy = std::make_shared<TapGesture>(*this);
  copy->onTap.RemoveAll();
  return copy;
}

bool Touch::Tap(Object* object, Vec2 position) {
  if (!Reachable(object)) return false;
  const CoverState cover;
  Gesture g{object, position, {}};
  // Up to the nearest taker; the cover's backdrop holds a tap that would pass out of it.
  for (Object* o = object; o && !cover.Covers(o); o = o->Parent()) {
    auto comps = o->Components();
    for (auto& c : comps) {
      if (auto* button = dynamic_cast<Button*>(c.get()); button && c->IsAlive()) return button->Click();
      if (auto* toggle = dynamic_cast<Toggle*>(c.get()); toggle && c->IsAlive()) {
        if (!toggle->IsInteractable()) return false;
        toggle->SetIsOn(!toggle->IsOn());
        return true;
      }
    }
    for (auto& c : comps) {
      if (auto* h = dynamic_cast<TapHandler*>(c.get()); h && Listening(c.get())) {
        h->OnTap(g);
        return true;
      }
    }
  }
  return false;
}

bool Touch::TapPath(std::string_view path, Vec2 position) { return Tap(Object::FindPath(path), position); }

bool Touch::Drag(Object* object, Vec2 from, Vec2 to, int steps) {
  if (!Reachable(object)) return false;
  DragHandler* handler = nullptr;
  Ref<Component> owner;
  const CoverState cover;
  for (Object* o = object; o && !handler && !cover.Covers(o); o = o->Parent()) {
    for (auto& c : o->Components()) {
      if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && Listening(c.get())) {
        handler = h;
        owner = c.get();
        break;
      }
    }
  }
  if (!handler) return false;
  if (steps < 1) steps = 1;
  Gesture g{object, from, {}};
  handler->OnBeginDrag(g);
  Vec2 last = from;
  for (int i = 1; i <= steps && owner; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    g.position = p;
    g.delta = {p.x - last.x, p.y - last.y};
    last = p;
    handler->OnDrag(g);
  }
  if (owner) {
    g.delta = {};
    handler->OnEndDrag(g);
  }
  return true;
}

bool Touch::DragPath(std::string_view path, Vec2 from, Vec2 to, int steps) {
  return Drag(Object::FindPath(path), from, to, steps);
}

}  // namespace engine
