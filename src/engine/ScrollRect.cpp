/*
 * Holds a scroll position and keeps it in step with up to two scrollbars. A bar's listener calls
 * the position setters, which write back through SetValueWithoutNotify and then raise the view's
 * own event.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Scrollbar.h"

namespace engine {

namespace {
// NaN is caught first because clamp would pass it through.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

std::shared_ptr<Component> ScrollRect::Clone() const {
  auto copy = std::make_shared<ScrollRect>(*this);
  copy->onValueChanged.RemoveAll();
  // The bars' listeners call the original: the copy links again in RemapRefs.
  copy->hListener_ = copy->vListener_ = 0;
  return copy;
}

void ScrollRect::RemapRefs(const CloneMap& map) {
  content = map.Map(content);
  // Clone zeroed the listener ids, so linking again adds listeners for the copy and removes none
  // of the original's.
  Scrollbar* h = map.Map(hBar_).Get();
  Scrollbar* v = map.Map(vBar_).Get();
  hBar_.Reset();
  vBar_.Reset();
  SetHorizontalScrollbar(h);
  SetVerticalScrollbar(v);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  Vec2 next{Unit(p.x), Unit(p.y)};
  // Compared after clamping: setting 1.3 on both axes when at (1, 1) raises no event.
  if (next == pos_) return;
  pos_ = next;
  if (Scrollbar* h = hBar_.Get()) h->SetValueWithoutNotify(pos_.x);
  if (Scrollbar* v = vBar_.Get()) v->SetValueWithoutNotify(pos_.y);
  onValueChanged.Invoke(pos_);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, pos_.y}); }

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({pos_.x, v}); }

void ScrollRect::Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, bool isVertical) {
  if (Scrollbar* old = slot.Get(); old && listener) old->onValueChanged.Remove(listener);
  slot.Reset();
  listener = 0;
  if (!bar) return;
  slot = bar;
  // A weak Ref, so a bar that outlives the view calls a listener that does nothing.
  Ref<ScrollRect> self = this;
  listener = bar->onValueChanged.Add([self, isVertical](float value) {
    if (ScrollRect* sr = self.Get()) {
      if (isVertical)
        sr->SetVerticalNormalizedPosition(value);
      else
        sr->SetHorizontalNormalizedPosition(value);
    }
  });
  // On linking, the bar takes the view's position, not the reverse.
  bar->SetValueWithoutNotify(isVertical ? pos_.y : pos_.x);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { Link(hBar_, hListener_, bar, false); }

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { Link(vBar_, vListener_, bar, true); }

}  // namespace engine
