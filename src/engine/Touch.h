#pragma once

// Touch input on scene objects: taps and drags, by object or by path.
//
//   engine::Touch::TapPath("Canvas/Panel/btnOk");   // true when something took the tap
//   engine::Touch::Tap(obj);
//   engine::Touch::Drag(obj, {0, 0}, {0, -300});    // begin, moves, end
//
// A tap goes to the hit object or the nearest parent that takes taps: a Button (clicked when
// interactable; a non-interactable one swallows the tap), a Toggle (flipped), or an enabled
// component implementing TapHandler (for example TapGesture). Inactive objects, and objects
// under a CanvasGroup that blocks no raycasts, take no tap. Drags go the same way to the
// nearest DragHandler.
//
// A covering screen (Object::SetCovers: a full-screen panel, the battle screen, a dialog with
// its backdrop) holds the taps meant for what is drawn beneath it: only the top covering
// screen, its contents and what is drawn after it take taps. Both front-ends number and hit
// controls by the same rule (CoverState).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Object;

struct Gesture {
  Ref<Object> target;  // the object hit
  Vec2 position;       // screen position
  Vec2 delta;          // movement since the last drag event
};

// Implemented by components that take taps.
class TapHandler {
 public:
  virtual ~TapHandler() = default;
  virtual void OnTap(const Gesture& gesture) = 0;
  // What a tap does, in a few words a player reads (the text front-end shows it).
  virtual std::string TapAction() const { return "继续"; }
};

// Implemented by components that take drags.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const Gesture&) {}
  virtual void OnDrag(const Gesture&) {}
  virtual void OnEndDrag(const Gesture&) {}
};

// A component that makes its object tappable and tells listeners.
class TapGesture : public Component, public TapHandler {
 public:
  std::shared_ptr<Component> Clone() const override;
  Event<const Gesture&> onTap;
  // What the listeners do with a tap; empty: the handler's default.
  std::string action;
  void OnTap(const Gesture& gesture) override { onTap.Invoke(gesture); }
  std::string TapAction() const override { return action.empty() ? TapHandler::TapAction() : action; }
};

// The top covering screen, found once for many questions about what it covers.
//
//   engine::CoverState cover;          // now
//   if (cover.Covers(button->GetObject())) { ... not offered ... }
class CoverState {
 public:
  CoverState();
  // The active covering object drawn last (scene order, depth first), or null.
  Object* Top() const { return top_.Get(); }
  // True when o is drawn before the top cover and is not inside it, or before a cover that
  // covers only within an object o is in: a tap cannot reach it.
  bool Covers(const Object* o) const;

 private:
  struct Within {
    Ref<Object> scope;
    std::vector<int> order;
  };
  Ref<Object> top_;
  std::vector<int> topOrder_;
  std::vector<Within> within_;
};

class Touch {
 public:
  static bool Tap(Object* object, Vec2 position = {});
  static bool TapPath(std::string_view path, Vec2 position = {});
  // Begin at from, `steps` moves to to, end. Returns whether a handler took it.
  static bool Drag(Object* object, Vec2 from, Vec2 to, int steps = 4);
  static bool DragPath(std::string_view path, Vec2 from, Vec2 to, int steps = 4);
};

}  // namespace engine
