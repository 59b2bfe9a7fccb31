#pragma once

// A scroll view: a content object moved inside a viewport, by normalised positions 0..1.
//
//   auto* sr = view->AddComponent<engine::ScrollRect>();
//   sr->content = view->Find("Viewport/Content");
//   sr->SetVerticalScrollbar(bar);             // bar and view follow each other both ways
//   sr->SetVerticalNormalizedPosition(0.0f);   // 1 = top, 0 = bottom
//   sr->onValueChanged.Add([](engine::Vec2 p) { ... });
//
// Copies start without listeners and keep links that point outside the copied tree.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Object;
class Scrollbar;

class ScrollRect : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;
  void RemapRefs(const CloneMap& map) override;

  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  Event<Vec2> onValueChanged;

  float HorizontalNormalizedPosition() const { return pos_.x; }
  float VerticalNormalizedPosition() const { return pos_.y; }
  Vec2 NormalizedPosition() const { return pos_; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void SetNormalizedPosition(Vec2 p);

  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);
  Scrollbar* HorizontalScrollbar() const { return hBar_.Get(); }
  Scrollbar* VerticalScrollbar() const { return vBar_.Get(); }

 private:
  void Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, bool isVertical);
  Vec2 pos_{0, 1};
  Ref<Scrollbar> hBar_, vBar_;
  int hListener_ = 0, vListener_ = 0;
};

}  // namespace engine
