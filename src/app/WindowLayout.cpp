#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include "app/BattleMapView.h"
#include "app/ScreenRenderer.h"
#include "app/StyledText.h"
#include "app/WorldMapView.h"
#include "core/DialogTemplates.h"
#include "core/TipLayout.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"

namespace app {

namespace {

using engine::Object;

constexpr engine::Color kPanelColor{0.96f, 0.93f, 0.86f, 1};
constexpr engine::Color kTipColor{1.0f, 0.95f, 0.70f, 1};
constexpr engine::Color kBubbleColor{1.0f, 1.0f, 1.0f, 1};
constexpr engine::Color kButtonColor{0.33f, 0.47f, 0.66f, 1};
constexpr float kButtonHeight = 44;
constexpr float kRowHeight = 34;
constexpr float kGap = 4;
// The drawn width of a placed child the code gave no size.
constexpr float kPlacedWidth = 120;

bool Visible(const engine::Color& color, const Object* o) {
  return color.a * engine::CanvasGroup::EffectiveAlpha(o) > 0;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// As the text front-end has it: a covered control is drawn, dimmed, and takes no click.
bool TakesInput(bool interactable, const Object* o, const engine::CoverState& cover) {
  return interactable && o->ActiveInHierarchy() && engine::CanvasGroup::AllowsInteraction(o) &&
         engine::CanvasGroup::AllowsRaycasts(o) && !cover.Covers(o);
}

engine::Text* ButtonLabel(const engine::Button& b) {
  engine::Text* label = b.Label();
  if (!label || !label->GetObject() || !label->GetObject()->ActiveInHierarchy() || Blank(label->text)) return nullptr;
  return label;
}

engine::Text* FirstText(const Object* o) {
  for (engine::Text* t : o->GetComponentsInChildren<engine::Text>())
    if (!Blank(t->text) && Visible(t->color, t->GetObject())) return t;
  return nullptr;
}

// A control's own picture tints its shape.
engine::Color OwnColor(const Object& o, engine::Color fallback) {
  for (engine::Image* img : o.GetComponents<engine::Image>())
    if (Visible(img->color, &o) && !(img->color == engine::Color::White())) return img->color;
  return fallback;
}

size_t Mix(size_t seed, size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

size_t Bits(float f) { return std::hash<float>()(std::round(f * 4) / 4); }

}  // namespace

size_t DrawList::Key() const {
  size_t key = items.size();
  for (size_t k : panelKeys) key = Mix(key, k);
  return key;
}

namespace {

// An active battle map at or under o.
bool HoldsBattleMap(const Object& o) {
  if (!o.ActiveInHierarchy()) return false;
  if (BattleMapView::Handles(o)) return true;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (HoldsBattleMap(*o.Child(i))) return true;
  return false;
}

}  // namespace

WindowLayout::WindowLayout(Measure measure) : measure_(std::move(measure)) {}

float WindowLayout::EstimateHeight(const std::string& text, int fontSize, float width) {
  const std::string plain = StyledText::Plain(text);
  const float lineHeight = std::ceil(fontSize * 1.35f);
  int lines = 0;
  float x = 0;
  bool any = false;
  for (size_t i = 0; i < plain.size();) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c == '\n') {
      ++lines;
      x = 0;
      any = false;
    } else {
      float cw = len >= 3 ? static_cast<float>(fontSize) : fontSize * 0.55f;
      if (x + cw > width && x > 0) {
        ++lines;
        x = 0;
      }
      x += cw;
      any = true;
    }
    i += len;
  }
  if (any || lines == 0) ++lines;
  return lines * lineHeight;
}

float WindowLayout::TextHeight(const std::string& text, int fontSize, bool bold, float width) const {
  if (measure_) return measure_(text, fontSize, bold, width);
  return EstimateHeight(text, fontSize, width);
}

void WindowLayout::Add(DrawItem item) {
  item.panel = panel_;
  list_.items.push_back(std::move(item));
}

int WindowLayout::NumberOf(const engine::Component* widget) const {
  auto it = numbers_.find(widget);
  return it == numbers_.end() ? 0 : it->second;
}

DrawList WindowLayout::Build(float scroll) {
  list_ = {};
  numbers_.clear();
  consumed_.clear();
  skip_.clear();
  panel_ = 0;
  cover_ = engine::CoverState();
  const Screen screen = ScreenRenderer::Render();
  for (size_t i = 0; i < screen.controls.size(); ++i)
    if (screen.controls[i].widget) numbers_[screen.controls[i].widget.Get()] = static_cast<int>(i) + 1;

  float y = kMargin - scroll;
  const float x = kMargin, w = kWidth - 2 * kMargin;
  std::vector<size_t> panelStarts;
  auto panelBlock = [&](const Object& o, bool ownOnly) {
    const size_t start = list_.items.size();
    panelStarts.push_back(start);
    DrawItem bg;
    bg.kind = DrawItem::Kind::Panel;
    bg.color = kPanelColor;
    bg.object = engine::Ref<Object>(const_cast<Object*>(&o));
    Add(bg);
    const float top = y;
    float bottom = ownOnly ? FlowOwn(o, x + kGap, y + kGap, w - 2 * kGap) : Flow(o, x + kGap, y + kGap, w - 2 * kGap);
    if (list_.items.size() == start + 1) {
      // Nothing drawn: no panel.
      list_.items.pop_back();
      panelStarts.pop_back();
      return;
    }
    list_.items[start].rect = {x, top, w, bottom - top + kGap};
    y = bottom + kGap + kMargin;
    ++panel_;
  };
  for (Object* root : Object::Roots()) {
    if (!root || !root->IsAlive() || !root->ActiveInHierarchy()) continue;
    panelBlock(*root, true);
    // A running battle covers the phone's screen: here its panel comes first, the rest below.
    std::vector<const Object*> order;
    for (size_t i = 0; i < root->ChildCount(); ++i)
      if (HoldsBattleMap(*root->Child(i))) order.push_back(root->Child(i));
    for (size_t i = 0; i < root->ChildCount(); ++i)
      if (std::find(order.begin(), order.end(), root->Child(i)) == order.end()) order.push_back(root->Child(i));
    for (const Object* child : order) panelBlock(*child, false);
  }
  list_.contentHeight = y + scroll;
  // A panel's key is its items relative to its top, so a scrolled page reuses its textures.
  list_.panelKeys.assign(panel_, 0);
  for (int p = 0; p < panel_; ++p) {
    const size_t begin = panelStarts[p];
    const size_t end = p + 1 < panel_ ? panelStarts[p + 1] : list_.items.size();
    const float top = list_.items[begin].rect.y;
    size_t key = 0;
    for (size_t i = begin; i < end; ++i) {
      const DrawItem& it = list_.items[i];
      key = Mix(key, static_cast<size_t>(it.kind));
      key = Mix(key, Bits(it.rect.x));
      key = Mix(key, Bits(it.rect.y - top));
      key = Mix(key, Bits(it.rect.w));
      key = Mix(key, Bits(it.rect.h));
      key = Mix(key, Bits(it.color.r) ^ (Bits(it.color.g) << 1) ^ (Bits(it.color.b) << 2) ^ (Bits(it.color.a) << 3));
      key = Mix(key, std::hash<std::string>()(it.text));
      key = Mix(key, static_cast<size_t>(it.fontSize * 4 + it.bold * 2 + it.dim) + (it.number << 8));
      key = Mix(key, Bits(it.value) + static_cast<size_t>(it.side + 1) + static_cast<size_t>(it.align) * 7);
    }
    list_.panelKeys[p] = key;
  }
  return std::move(list_);
}

float WindowLayout::Flow(const Object& o, float x, float y, float w) {
  if (!o.IsAlive() || !o.ActiveSelf() || skip_.count(&o)) return y;
  if (WorldMapView::Handles(o)) return WorldMapView::Draw(*this, o, x, y, w);
  if (BattleMapView::Handles(o)) return BattleMapView::Draw(*this, o, x, y, w);
  // Backgrounds first, sized once the children are placed.
  const size_t bgIndex = list_.items.size();
  bool background = false;
  const std::string& name = o.Name();
  if (name == game::DialogTemplates::kBubbleNarration || name == game::DialogTemplates::kBubbleSide ||
      name == game::DialogTemplates::kBubbleCharacter) {
    DrawItem bubble;
    bubble.kind = DrawItem::Kind::Bubble;
    bubble.color = kBubbleColor;
    bubble.side = name == game::DialogTemplates::kBubbleSide        ? 1
                  : name == game::DialogTemplates::kBubbleCharacter ? -1
                                                                    : 0;
    bubble.object = engine::Ref<Object>(const_cast<Object*>(&o));
    Add(bubble);
    background = true;
    // The speaker's side: the bubble leans that way.
    if (bubble.side != 0) {
      if (bubble.side > 0) x += w * 0.15f;
      w *= 0.85f;
    }
  } else if (o.GetComponent<game::TipLayout>()) {
    DrawItem tip;
    tip.kind = DrawItem::Kind::Panel;
    tip.color = kTipColor;
    tip.object = engine::Ref<Object>(const_cast<Object*>(&o));
    Add(tip);
    background = true;
  }
  const float inset = background ? 6 : 0;
  const float top = y;
  float bottom = FlowOwn(o, x + inset, y + inset, w - 2 * inset);
  bottom = FlowChildren(o, x + inset, bottom, w - 2 * inset);
  if (background) {
    if (bottom == top + inset) {
      list_.items.erase(list_.items.begin() + static_cast<long>(bgIndex));
      return top;
    }
    list_.items[bgIndex].rect = {x, top, w, bottom - top + inset};
    bottom += inset + kGap;
  }
  // Scroll and list views: their extent takes the wheel, a bar on the right shows where.
  auto* scroll = o.GetComponent<engine::ScrollRect>();
  auto* listView = o.GetComponent<engine::ListView>();
  if ((scroll || listView) && bottom > top) {
    DrawItem bar;
    bar.kind = DrawItem::Kind::Scroll;
    bar.rect = {x, top, w, bottom - top};
    bar.color = {0.4f, 0.4f, 0.4f, 0.8f};
    if (scroll)
      bar.value = 1 - scroll->VerticalNormalizedPosition();
    else
      bar.value = listView->NormalizedPosition();
    bar.object = engine::Ref<Object>(const_cast<Object*>(&o));
    bar.widget = engine::Ref<engine::Component>(scroll ? static_cast<engine::Component*>(scroll) : listView);
    Add(bar);
  }
  return bottom;
}

// A panel whose size the code set, with children the code placed in it, is drawn as placed:
// its box scaled to the width, each child at its position from the box's top left (y up, as
// the scene has it). An object still at the made size (100 x 100) was not sized by the code.
bool WindowLayout::Placed(const Object& o, const std::vector<const Object*>& kids) {
  const engine::Vec2 size = o.Size();
  if (size == engine::Vec2{100, 100} || size.x <= 0 || size.y <= 0) return false;
  for (const Object* c : kids) {
    const engine::Vec2 p = c->AnchoredPosition();
    if (p.x != 0 || p.y != 0) return true;
  }
  return false;
}

float WindowLayout::PlaceChildren(const Object& o, const std::vector<const Object*>& kids, float x, float y, float w) {
  const engine::Vec2 size = o.Size();
  const float k = w / size.x;
  const float boxBottom = y + size.y * k;
  float bottom = boxBottom;
  for (const Object* c : kids) {
    const engine::Vec2 p = c->AnchoredPosition();
    const engine::Vec2 own = c->Size();
    const bool sized = !(own == engine::Vec2{100, 100}) && own.x > 0;
    const float cx = std::clamp(x + p.x * k, x, x + w - 20);
    const float cw = std::min(sized ? own.x * k : kPlacedWidth, x + w - cx);
    const float cy = std::clamp(y - p.y * k, y, std::max(y, boxBottom - 20));
    bottom = std::max(bottom, Flow(*c, cx, cy, std::max(20.0f, cw)));
  }
  return bottom;
}

float WindowLayout::FlowChildren(const Object& o, float x, float y, float w) {
  auto* group = o.GetComponent<engine::LayoutGroup>();
  std::vector<const Object*> kids;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    const Object* c = o.Child(i);
    if (c && c->IsAlive() && c->ActiveSelf() && !skip_.count(c)) kids.push_back(c);
  }
  if (kids.empty()) return y;
  if (!group && Placed(o, kids)) return PlaceChildren(o, kids, x, y, w);
  if (!group) {
    for (const Object* c : kids) y = Flow(*c, x, y, w);
    return y;
  }
  x += group->padding.left;
  w = std::max(20.0f, w - group->padding.left - group->padding.right);
  y += group->padding.top;
  float bottom = y;
  if (group->kind == engine::LayoutGroup::Kind::Vertical) {
    for (size_t i = 0; i < kids.size(); ++i) {
      float next = Flow(*kids[i], x, bottom, w);
      bottom = next > bottom && i + 1 < kids.size() ? next + group->spacing : next;
    }
  } else {
    int cols = static_cast<int>(kids.size());
    float gapX = group->spacing;
    float gapY = group->spacing;
    if (group->kind == engine::LayoutGroup::Kind::Grid) {
      gapX = group->cellSpacing.x;
      gapY = group->cellSpacing.y;
      cols = group->constraintCount > 0
                 ? group->constraintCount
                 : std::max(1, static_cast<int>((w + gapX) / std::max(1.0f, group->cellSize.x + gapX)));
    }
    cols = std::max(1, std::min(cols, static_cast<int>(kids.size())));
    const float cellW = std::max(20.0f, (w - gapX * static_cast<float>(cols - 1)) / static_cast<float>(cols));
    float rowTop = y;
    for (size_t i = 0; i < kids.size(); i += cols) {
      float rowBottom = rowTop;
      for (int c = 0; c < cols && i + c < kids.size(); ++c)
        rowBottom = std::max(rowBottom, Flow(*kids[i + c], x + c * (cellW + gapX), rowTop, cellW));
      bottom = rowBottom;
      rowTop = rowBottom + gapY;
    }
  }
  return bottom + group->padding.bottom;
}

float WindowLayout::FlowOwn(const Object& o, float x, float y, float w) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return y;
  const bool isTapControl = o.GetComponent<engine::Button>() || o.GetComponent<engine::Toggle>();
  const bool insideInput = o.GetComponentInParent<engine::InputField>() != nullptr;
  const bool insideSlider = o.GetComponentInParent<engine::Slider>() != nullptr;
  for (engine::Button* b : o.GetComponents<engine::Button>())
    if (engine::Text* label = ButtonLabel(*b)) consumed_.insert(label);
  if (o.GetComponent<engine::Toggle>())
    if (engine::Text* label = FirstText(&o)) consumed_.insert(label);
  auto control = [&](DrawItem item, engine::Component* widget, bool takes, float h) {
    item.rect = {x, y, w, h};
    item.dim = !takes;
    item.number = NumberOf(widget);
    item.object = engine::Ref<Object>(const_cast<Object*>(&o));
    item.widget = engine::Ref<engine::Component>(widget);
    Add(std::move(item));
    y += h + kGap;
  };
  for (const auto& c : o.Components()) {
    if (!c->IsAlive()) continue;
    engine::Component* comp = c.get();
    if (auto* t = dynamic_cast<engine::Text*>(comp)) {
      if (consumed_.count(t) || insideInput || Blank(t->text) || !Visible(t->color, &o)) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.text = t->text;
      item.color = t->color;
      item.color.a *= engine::CanvasGroup::EffectiveAlpha(&o);
      item.fontSize = t->fontSize;
      item.bold = t->bold;
      item.align = t->alignment;
      const float h = TextHeight(t->text, t->fontSize, t->bold, w - 8);
      item.rect = {x + 4, y, w - 8, h};
      item.object = engine::Ref<Object>(const_cast<Object*>(&o));
      Add(std::move(item));
      y += h + kGap;
    } else if (auto* img = dynamic_cast<engine::Image*>(comp)) {
      if (isTapControl || insideInput || insideSlider) continue;
      if (img->sprite.empty() || !engine::Resources::LoadSprite(img->sprite) || !Visible(img->color, &o)) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Image;
      item.text = img->sprite;
      item.color = img->color;
      item.value = img->FillAmount();
      const engine::Vec2 size = o.Size();
      const bool sized = !(size == engine::Vec2{100, 100}) && size.x > 0 && size.y > 0;
      const float h = sized ? std::clamp(size.y, 16.0f, 120.0f) : 40.0f;
      const float iw = sized ? std::clamp(size.x, 16.0f, w) : w;
      item.rect = {x, y, iw, h};
      item.object = engine::Ref<Object>(const_cast<Object*>(&o));
      Add(std::move(item));
      y += h + kGap;
    } else if (auto* b = dynamic_cast<engine::Button*>(comp)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Button;
      item.color = OwnColor(o, kButtonColor);
      float h = kButtonHeight;
      if (engine::Text* label = ButtonLabel(*b)) {
        item.text = label->text;
        item.fontSize = std::max(12, std::min(label->fontSize, 28));
        item.bold = label->bold;
        h = std::max(h, TextHeight(label->text, item.fontSize, item.bold, w - 24) + 12);
      } else {
        std::string sprite;
        for (engine::Image* im : o.GetComponents<engine::Image>())
          if (!im->sprite.empty()) sprite = im->sprite;
        item.text = sprite.empty() ? "(button)" : sprite;
        item.fontSize = 12;
      }
      control(std::move(item), comp, TakesInput(b->interactable, &o, cover_), h);
    } else if (auto* tg = dynamic_cast<engine::Toggle*>(comp)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Toggle;
      item.color = kButtonColor;
      engine::Text* label = FirstText(&o);
      item.text = label ? label->text : "toggle";
      item.value = tg->IsOn() ? 1 : 0;
      control(std::move(item), comp, TakesInput(tg->interactable, &o, cover_), kRowHeight);
    } else if (auto* s = dynamic_cast<engine::Slider*>(comp)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Slider;
      item.color = kButtonColor;
      item.value = s->NormalizedValue();
      item.text = ScreenRenderer::FormatNumber(s->Value());
      control(std::move(item), comp, TakesInput(s->interactable, &o, cover_), kRowHeight);
    } else if (auto* in = dynamic_cast<engine::InputField*>(comp)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Input;
      item.color = {1, 1, 1, 1};
      item.text = in->Text();
      control(std::move(item), comp, TakesInput(in->interactable, &o, cover_), kRowHeight + 2);
    } else if (auto* handler = dynamic_cast<engine::TapHandler*>(comp); handler && !isTapControl) {
      auto* behaviour = dynamic_cast<engine::Behaviour*>(comp);
      if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::TapArea;
      item.color = {0.55f, 0.45f, 0.30f, 1};
      item.text = handler->TapAction();
      item.fontSize = 12;
      control(std::move(item), comp, TakesInput(true, &o, cover_), 26);
    }
  }
  return y;
}

float WindowLayout::PartsBelow(const Object& o, float x, float y, float w) {
  std::vector<const Object*> stack{&o};
  std::vector<const Object*> order;
  while (!stack.empty()) {
    const Object* cur = stack.back();
    stack.pop_back();
    if (!cur->IsAlive() || !cur->ActiveSelf()) continue;
    order.push_back(cur);
    for (size_t i = cur->ChildCount(); i-- > 0;) stack.push_back(cur->Child(i));
  }
  for (const Object* cur : order)
    for (engine::Button* b : cur->GetComponents<engine::Button>())
      if (engine::Text* label = ButtonLabel(*b)) consumed_.insert(label);
  for (const Object* cur : order) {
    for (const auto& c : cur->Components()) {
      if (!c->IsAlive()) continue;
      // Its texts small, its numbered controls as small buttons.
      if (auto* t = dynamic_cast<engine::Text*>(c.get())) {
        if (consumed_.count(t) || Blank(t->text) || !Visible(t->color, cur) || !cur->ActiveInHierarchy()) continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = t->text;
        item.color = t->color;
        item.fontSize = 11;
        item.align = engine::TextAnchor::UpperCenter;
        const float h = TextHeight(t->text, 11, false, w);
        item.rect = {x, y, w, h};
        item.object = engine::Ref<Object>(const_cast<Object*>(cur));
        Add(std::move(item));
        y += h + 2;
        continue;
      }
      const int number = NumberOf(c.get());
      // A button that takes no tap now still shows, dimmed, with its label.
      const bool shownButton = dynamic_cast<engine::Button*>(c.get()) && cur->ActiveInHierarchy();
      if (number == 0 && !shownButton) continue;
      DrawItem item;
      item.dim = number == 0;
      item.kind = DrawItem::Kind::Button;
      item.color = kButtonColor;
      item.fontSize = 11;
      if (auto* b = dynamic_cast<engine::Button*>(c.get())) {
        engine::Text* label = ButtonLabel(*b);
        item.text = label ? StyledText::Plain(label->text) : "(button)";
      } else if (auto* handler = dynamic_cast<engine::TapHandler*>(c.get())) {
        item.text = handler->TapAction();
      }
      item.rect = {x, y, w, 22};
      item.number = number;
      item.object = engine::Ref<Object>(const_cast<Object*>(cur));
      item.widget = engine::Ref<engine::Component>(c.get());
      Add(std::move(item));
      y += 24;
    }
  }
  return y;
}

}  // namespace app
