#include "engine/Touch.h"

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

}  // namespace

std::shared_ptr<Component> TapGesture::Clone() const {
  auto copy = std::make_shared<TapGesture>(*this);
  copy->onTap.RemoveAll();
  return copy;
}

bool Touch::Tap(Object* object, Vec2 position) {
  if (!Reachable(object)) return false;
  Gesture g{object, position, {}};
  for (Object* o = object; o; o = o->Parent()) {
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
  for (Object* o = object; o && !handler; o = o->Parent()) {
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
