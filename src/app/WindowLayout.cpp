/*
 * Turns the live scene into a flat list of draw items in canvas pixels, where later items lie over
 * earlier ones. Build numbers the controls, gives each screen a layer and emits the layers from
 * the stage's ground up to the toasts. Region places a screen in its box through Flow, FlowOwn and
 * FlowChildren, which work downwards and return the y where the next thing starts. Each item
 * belongs to the panel begun last, so BeginPanel comes before Add. The scroll offsets and the
 * hero's selection outlive a Build; the list, the numbers and the sets of consumed texts and
 * skipped objects are made anew.
 */
#include "app/WindowLayout.h"

#include <algorithm>
#include <cmath>

#include "app/BattleMapView.h"
#include "app/ScreenRenderer.h"
#include "app/StyledText.h"
#include "app/WindowLayers.h"
#include "app/WindowSprites.h"
#include "app/WorldMapView.h"
#include "battle/BtlCtl.h"
#include "core/DialogBox.h"
#include "core/DialogTemplates.h"
#include "core/GameCtl.h"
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
constexpr engine::Color kBarColor{0.90f, 0.84f, 0.72f, 1};
constexpr engine::Color kDialogueColor{0.98f, 0.96f, 0.90f, 0.97f};
constexpr engine::Color kGroundColor{0.78f, 0.80f, 0.70f, 1};
constexpr engine::Color kInkColor{0.15f, 0.13f, 0.12f, 1};
constexpr engine::Color kSpeakerColor{0.55f, 0.27f, 0.12f, 1};
constexpr float kButtonHeight = 44;
constexpr float kRowHeight = 34;
constexpr float kGap = 4;
constexpr int kBarColumns = 8;
// The drawn width of a placed child the code gave no size.
constexpr float kPlacedWidth = 120;

bool Visible(const engine::Color& color, const Object* o) {
  // The colour's own alpha is multiplied by that of the canvas groups, so either one at 0 hides
  // the item.
  return color.a * engine::CanvasGroup::EffectiveAlpha(o) > 0;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// As the text front-end has it: a covered control is drawn, dimmed, and takes no click.
bool TakesInput(bool interactable, const Object* o, const engine::CoverState& cover) {
  return interactable && o->ActiveInHierarchy() && engine::CanvasGroup::AllowsInteraction(o) &&
         engine::CanvasGroup::AllowsRaycasts(o) && !cover.Covers(o);
}

// Null when the label is missing, hidden or blank; callers then fall back to an icon or a glyph.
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
  // A white image counts as untinted and is passed over, so the control keeps the fallback colour.
  for (engine::Image* img : o.GetComponents<engine::Image>())
    if (Visible(img->color, &o) && !(img->color == engine::Color::White())) return img->color;
  return fallback;
}

// The order of the values matters, so two items that swap places change the key as well, barring a
// rare collision.
size_t Mix(size_t seed, size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

// Rounds to the nearest quarter: 10.0 and 10.1 hash alike, while 10.2 hashes as 10.25. Jitter
// below that in a position causes no repaint.
size_t Bits(float f) { return std::hash<float>()(std::round(f * 4) / 4); }

}  // namespace

// Built from the panel keys, which Build fills last, so it has a meaning only for a finished list.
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

// A guess without a font: wide characters take the full font size, others 0.55 of it. At size 14 a
// line is 19 high, and a width of 100 holds seven Chinese characters (98); the eighth starts a
// second line, which makes 38.
float WindowLayout::EstimateHeight(const std::string& text, int fontSize, float width) {
  const std::string plain = StyledText::Plain(text);
  const float lineHeight = std::ceil(fontSize * 1.35f);
  int lines = 0;
  float x = 0;
  bool any = false;
  for (size_t i = 0; i < plain.size();) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    // The lead byte tells the length of the UTF-8 character; those of three bytes or more are
    // counted as wide.
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c == '\n') {
      ++lines;
      x = 0;
      any = false;
    } else {
      float cw = len >= 3 ? static_cast<float>(fontSize) : fontSize * 0.55f;
      // The test x > 0 lets a character wider than the line stand on a line of its own, without an
      // empty line before it.
      if (x + cw > width && x > 0) {
        ++lines;
        x = 0;
      }
      x += cw;
      any = true;
    }
    i += len;
  }
  // Counts the last line if anything stands on it. Empty text still takes one line, and a line
  // break at the very end adds none.
  if (any || lines == 0) ++lines;
  return lines * lineHeight;
}

float WindowLayout::TextHeight(const std::string& text, int fontSize, bool bold, float width) const {
  // The measure may be empty; heights are then estimated, with bold ignored.
  if (measure_) return measure_(text, fontSize, bold, width);
  return EstimateHeight(text, fontSize, width);
}

void WindowLayout::Add(DrawItem item) {
  // Build later takes each panel as one unbroken run of items, so items of two panels must not be
  // mixed: once a new panel begins, nothing more can be added to the one before.
  item.panel = panel_;
  list_.items.push_back(std::move(item));
}

int WindowLayout::NumberOf(const engine::Component* widget) const {
  // 0 stands for no number, as the numbers themselves start at 1.
  auto it = numbers_.find(widget);
  return it == numbers_.end() ? 0 : it->second;
}

// panel_ is the index into both panelStarts_ and the list's clips, so the three move on together.
// Panels do not nest: after an inner one begins, what follows belongs to it.
void WindowLayout::BeginPanel(DrawRect clip) {
  ++panel_;
  panelStarts_.push_back(list_.items.size());
  list_.panelClips.push_back(clip);
}

// Lets a caller lay content out at a provisional height and move it once its size is known. Only
// item rectangles move, not clips or scroll regions.
void WindowLayout::Shift(size_t begin, float dy) {
  for (size_t i = begin; i < list_.items.size(); ++i) list_.items[i].rect.y += dy;
}

bool WindowLayout::Scroll(const DrawList& list, float x, float y, float steps) {
  // The region added last lies on top and alone takes the wheel; when it is already at its end,
  // the ones under it do not move.
  for (size_t i = list.scrolls.size(); i-- > 0;) {
    const ScrollRegion& r = list.scrolls[i];
    if (!r.rect.Contains(x, y)) continue;
    float& offset = scrolls_[r.owner];
    const float before = std::clamp(offset, 0.0f, r.max);
    // One step is 60 pixels, and a positive step lowers the offset. With a max of 100 and an
    // offset of 80, a step of -1 gives 100 and true; a second one changes nothing and gives false.
    offset = std::clamp(before - steps * 60, 0.0f, r.max);
    return offset != before;
  }
  return false;
}

// Lays the content out as if the box began at y = 0, since its height is known only afterwards,
// then moves it to its anchor. With a box at y = 100, 200 high, and content 300 high anchored at
// the top, 200 is shown and max is 100; a kept offset of 30 moves the items by 70. Returns the
// rectangle shown, with height 0 when nothing was drawn.
DrawRect WindowLayout::Region(const Object& o, DrawRect box, Anchor anchor, engine::Color background, bool own) {
  BeginPanel();
  const size_t start = list_.items.size();
  DrawItem bg;
  bg.kind = DrawItem::Kind::Panel;
  bg.color = background;
  bg.object = engine::Ref<Object>(const_cast<Object*>(&o));
  Add(bg);
  const float pad = background.a > 0 ? kGap + 2 : 0;
  // With own set, just the widgets on the object itself are placed. This serves scene roots, whose
  // children are screens with places of their own.
  const float bottom = own ? FlowOwn(o, box.x + pad, pad, box.w - 2 * pad) : Flow(o, box.x + pad, pad, box.w - 2 * pad);
  // Nothing but the background was added, so it is taken out again. The panel itself stays, empty,
  // to keep the indices in step; its clip is tiny and not 0 wide, because a width of 0 reads as no
  // clip.
  if (list_.items.size() == start + 1) {
    list_.items.pop_back();
    list_.panelClips[panel_] = {box.x, box.y, 0.01f, 0.01f};
    return {box.x, box.y, box.w, 0};
  }
  const float full = bottom + pad;
  const float shown = std::min(full, box.h);
  const float top = anchor == Anchor::Top      ? box.y
                    : anchor == Anchor::Centre ? box.y + (box.h - shown) / 2
                                               : box.y + box.h - shown;
  const float max = full - shown;
  float& kept = scrolls_[&o];
  // The content may have become shorter since the offset was stored, so it is brought back into
  // range on each build.
  kept = std::clamp(kept, 0.0f, max);
  // A dialogue shows its latest lines: its offset counts from the bottom.
  const float offset = anchor == Anchor::Bottom ? max - kept : kept;
  // Starts after the background, which stays in place while the content slides over it.
  Shift(start + 1, top - offset);
  const DrawRect shownRect{box.x, top, box.w, shown};
  list_.items[start].rect = shownRect;
  list_.panelClips[panel_] = shownRect;
  if (max > 0) list_.scrolls.push_back({shownRect, &o, kept, max});
  return shownRect;
}

// Lays one invisible tap area over rect for the first enabled tap handler at or under o. Where it
// stands among the items decides what it covers: added after the content it takes the click first,
// added before it the content does.
void WindowLayout::TapOver(const Object& o, DrawRect rect, bool numbered) {
  std::vector<const Object*> stack{&o};
  while (!stack.empty()) {
    const Object* cur = stack.back();
    stack.pop_back();
    if (!cur->IsAlive() || !cur->ActiveInHierarchy()) continue;
    for (const auto& c : cur->Components()) {
      auto* handler = dynamic_cast<engine::TapHandler*>(c.get());
      if (!handler || cur->GetComponent<engine::Button>() || cur->GetComponent<engine::Toggle>()) continue;
      auto* behaviour = dynamic_cast<engine::Behaviour*>(c.get());
      if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
      // The first handler found settles the matter: if it takes no input, no later one is tried.
      if (!TakesInput(true, cur, cover_)) return;
      DrawItem area;
      area.kind = DrawItem::Kind::TapArea;
      area.color = {0, 0, 0, 0};
      area.rect = rect;
      // Unnumbered where the same handler can also be drawn with its number inside the panel.
      area.number = numbered ? NumberOf(c.get()) : 0;
      area.object = engine::Ref<Object>(const_cast<Object*>(cur));
      area.widget = engine::Ref<engine::Component>(c.get());
      Add(std::move(area));
      return;
    }
    // Pushed in reverse so that the first child comes off the stack first, which keeps scene
    // order.
    for (size_t i = cur->ChildCount(); i-- > 0;) stack.push_back(cur->Child(i));
  }
}

// Stacks the loose texts at the top of the area and sets the buttons in a grid below them. Returns
// the y under the last row, which may lie beyond the area; the battle's bar uses this to find out
// how far it scrolls.
float WindowLayout::IconBar(const Object& o, DrawRect area, int columns, float rowHeight) {
  // The buttons, depth first; a button's own subtree is its icon.
  std::vector<const Object*> buttons;
  std::vector<const engine::Text*> texts;
  std::vector<const Object*> stack{&o};
  while (!stack.empty()) {
    const Object* cur = stack.back();
    stack.pop_back();
    // A hidden or skipped object takes its whole subtree with it, as its children are not pushed.
    if (!cur->IsAlive() || !cur->ActiveSelf() || skip_.count(cur)) continue;
    if (cur != &o && cur->GetComponent<engine::Button>()) {
      buttons.push_back(cur);
      continue;
    }
    for (engine::Text* t : cur->GetComponents<engine::Text>())
      if (!Blank(t->text) && Visible(t->color, cur) && cur->ActiveInHierarchy()) texts.push_back(t);
    for (size_t i = cur->ChildCount(); i-- > 0;) stack.push_back(cur->Child(i));
  }
  float y = area.y + 4;
  for (const engine::Text* t : texts) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = t->text;
    item.color = t->color;
    item.fontSize = std::min(t->fontSize, 15);
    item.bold = t->bold;
    const float h = TextHeight(t->text, item.fontSize, item.bold, area.w - 16);
    item.rect = {area.x + 8, y, area.w - 16, h};
    item.object = engine::Ref<Object>(const_cast<Object*>(t->GetObject()));
    Add(std::move(item));
    y += h + 2;
    // Marks the text as drawn, so that a later pass in the same build leaves it out.
    consumed_.insert(t);
  }
  if (buttons.empty()) return y;
  // Never more columns than buttons, so a few buttons spread over the whole width: three buttons
  // with room for eight get three wide cells.
  const int cols = std::max(1, std::min(columns, static_cast<int>(buttons.size())));
  const float cellW = area.w / static_cast<float>(cols);
  // The 24 taken from the row height leave room for the label under the disc. In a row of 62 with
  // wide cells the disc is 38.
  const float disc = std::min(40.0f, std::min(cellW - 12, rowHeight - 24));
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Object& b = *buttons[i];
    auto* button = b.GetComponent<engine::Button>();
    const float cx = area.x + cellW * (static_cast<float>(i % cols) + 0.5f);
    const float top = y + rowHeight * static_cast<float>(i / cols);
    engine::Text* label = ButtonLabel(*button);
    if (label) consumed_.insert(label);
    // The last image with a sprite wins; without any, the object's name is looked up in its place.
    std::string sprite;
    for (engine::Image* im : b.GetComponents<engine::Image>())
      if (!im->sprite.empty()) sprite = im->sprite;
    const std::string shown = label ? StyledText::Plain(label->text) : std::string();
    const SpriteLook look = WindowSprites::Look(sprite.empty() ? b.Name() : sprite, shown.empty() ? b.Name() : shown);
    const bool takes = TakesInput(button->interactable, &b, cover_);
    DrawItem icon;
    icon.kind = DrawItem::Kind::Icon;
    // A button has to stay visible and clickable, so a look without a shape is drawn as a tile.
    icon.side = static_cast<int>(look.shape == SpriteLook::Shape::None ? SpriteLook::Shape::Tile : look.shape);
    icon.color = look.color;
    icon.text = look.glyph;
    icon.fontSize = static_cast<int>(disc * 0.5f);
    icon.bold = true;
    icon.rect = {cx - disc / 2, top + 2, disc, disc};
    icon.dim = !takes;
    icon.number = NumberOf(button);
    icon.object = engine::Ref<Object>(const_cast<Object*>(&b));
    icon.widget = engine::Ref<engine::Component>(button);
    Add(icon);
    // A red dot on the button marks news.
    for (size_t c = 0; c < b.ChildCount(); ++c) {
      const Object* d = b.Child(c);
      // The mark is known by its name alone: an active child without a text whose name starts with
      // "red".
      if (!d->ActiveSelf() || d->GetComponent<engine::Text>() || d->Name().rfind("red", 0) != 0) continue;
      DrawItem dot;
      dot.kind = DrawItem::Kind::Disc;
      dot.color = {0.90f, 0.15f, 0.12f, 1};
      dot.rect = {cx + disc / 2 - 8, top, 10, 10};
      dot.object = icon.object;
      Add(dot);
    }
    // Words are left in shown only when there is a label, so label is not null here.
    if (!shown.empty()) {
      DrawItem text;
      text.kind = DrawItem::Kind::Text;
      text.text = label->text;
      text.color = takes ? engine::Color{0.15f, 0.13f, 0.12f, 1} : engine::Color{0.45f, 0.42f, 0.40f, 1};
      text.fontSize = 12;
      text.align = engine::TextAnchor::UpperCenter;
      text.rect = {cx - cellW / 2 + 1, top + disc + 4, cellW - 2, 17};
      text.object = icon.object;
      Add(std::move(text));
    }
  }
  // Rounded up: seven buttons in six columns take (7 + 5) / 6 = 2 rows.
  const int rows = (static_cast<int>(buttons.size()) + cols - 1) / cols;
  return y + rowHeight * static_cast<float>(rows);
}

void WindowLayout::TopBar(const Object& o) {
  BeginPanel({0, 0, kWidth, kTopBarHeight});
  DrawItem bg;
  bg.kind = DrawItem::Kind::Panel;
  bg.color = kBarColor;
  // Reaches 8 pixels past the canvas at the left, top and right, so that of its edges only the
  // lower one shows, at the bar's height.
  bg.rect = {-8, -8, kWidth + 16, kTopBarHeight + 8};
  bg.object = engine::Ref<Object>(const_cast<Object*>(&o));
  Add(bg);
  std::vector<const engine::Text*> texts;
  for (engine::Text* t : o.GetComponentsInChildren<engine::Text>())
    if (!Blank(t->text) && Visible(t->color, t->GetObject()) && t->GetObject()->ActiveInHierarchy()) texts.push_back(t);
  for (size_t i = 0; i < texts.size(); ++i) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = texts[i]->text;
    item.color = kInkColor;
    item.object = engine::Ref<Object>(const_cast<Object*>(texts[i]->GetObject()));
    if (i == 0) {
      // The date on its own line, the resources side by side under it.
      item.fontSize = 16;
      item.bold = true;
      item.rect = {12, 6, kWidth - 24, 24};
    } else {
      // Reached from the second text on, so the divisor is at least 1. With five texts the date
      // has its line and the other four share the width in four cells.
      const float cell = (kWidth - 16) / static_cast<float>(texts.size() - 1);
      item.fontSize = 14;
      item.align = engine::TextAnchor::UpperCenter;
      item.rect = {8 + cell * static_cast<float>(i - 1), 36, cell, 22};
    }
    Add(std::move(item));
  }
}

// No stage screen open: the city where the player stands, as a framed tile.
void WindowLayout::CityScene() {
  const game::GameCtl* ctl = game::GameCtl::instance.Get();
  const std::string city = ctl ? ctl->CurrentCityName() : std::string();
  // Without a game control or a city name the bare ground is left. The tile and the name carry no
  // object, so a click passes through them.
  if (city.empty()) return;
  const SpriteLook look = WindowSprites::Look("city", city);
  DrawItem tile;
  tile.kind = DrawItem::Kind::Icon;
  tile.side = static_cast<int>(SpriteLook::Shape::Tile);
  tile.color = look.color;
  tile.text = look.glyph;
  tile.fontSize = 56;
  tile.bold = true;
  tile.rect = {kWidth / 2 - 56, stage_.y + 90, 112, 112};
  Add(tile);
  DrawItem name;
  name.kind = DrawItem::Kind::Text;
  name.text = city;
  name.color = kInkColor;
  name.fontSize = 22;
  name.bold = true;
  name.align = engine::TextAnchor::UpperCenter;
  name.rect = {0, stage_.y + 212, kWidth, 32};
  Add(std::move(name));
}

// Draws a stage screen in one of three ways: a world map by its own view, a screen with a battle
// map as map plus operation bar, anything else as an ordinary panel.
void WindowLayout::Stage(const Object& o, DrawRect area) {
  BeginPanel(area);
  if (WorldMapView::Handles(o)) {
    WorldMapView::Draw(*this, o, area);
    return;
  }
  const Object* map = nullptr;
  // Looks through active objects only and stops at the first battle map it meets.
  std::vector<const Object*> stack{&o};
  while (!stack.empty() && !map) {
    const Object* cur = stack.back();
    stack.pop_back();
    if (!cur->ActiveInHierarchy()) continue;
    if (BattleMapView::Handles(*cur)) map = cur;
    for (size_t i = 0; i < cur->ChildCount(); ++i) stack.push_back(cur->Child(i));
  }
  if (!map) {
    Region(o, area, Anchor::Top, kPanelColor, false);
    return;
  }
  // The battle: its map over the stage, its operation panel as a bar below it.
  const DrawRect mapArea{area.x, area.y, area.w, BattleMapView::kMapHeight};
  BattleMapView::Draw(*this, *map, mapArea, heroSelected_);
  // The map is drawn already; the blocker and the message tip are drawn further down. All three
  // are skipped so that IconBar does not show their texts and buttons in the bar as well.
  Skip(map);
  const auto* ctl = o.GetComponent<game::BtlCtl>();
  const Object* baffle = ctl ? ctl->baffleObj.Get() : nullptr;
  const Object* tip = ctl ? ctl->msgTipTr.Get() : nullptr;
  if (baffle) Skip(baffle);
  if (tip) Skip(tip);
  // All that is left below the map, down to the edge of the canvas.
  const DrawRect bar{0, mapArea.y + mapArea.h, kWidth, kHeight - mapArea.y - mapArea.h};
  BeginPanel(bar);
  const size_t start = list_.items.size();
  DrawItem bg;
  bg.kind = DrawItem::Kind::Panel;
  bg.color = kBarColor;
  bg.rect = {-8, bar.y, kWidth + 16, bar.h + 8};
  bg.object = engine::Ref<Object>(const_cast<Object*>(&o));
  Add(bg);
  const float bottom = IconBar(o, {bar.x + 4, bar.y, bar.w - 8, bar.h}, 6, 62);
  // The bar scrolls as a Region does: what runs past its lower edge is the range, the offset is
  // kept per screen, and the background is left out of the shift.
  const float max = std::max(0.0f, bottom - (bar.y + bar.h));
  float& kept = scrolls_[&o];
  kept = std::clamp(kept, 0.0f, max);
  Shift(start + 1, -kept);
  if (max > 0) list_.scrolls.push_back({bar, &o, kept, max});
  // While others act the blocker lies over the bar and takes its taps.
  if (baffle && baffle->ActiveInHierarchy()) {
    // Added after the shift, so it does not scroll with the icons, and after the icons, so it lies
    // over them and meets the click first.
    DrawItem veil;
    veil.kind = DrawItem::Kind::Veil;
    veil.color = {0.1f, 0.08f, 0.06f, 0.45f};
    veil.rect = bar;
    veil.object = engine::Ref<Object>(const_cast<Object*>(baffle));
    if (auto* b = baffle->GetComponent<engine::Button>()) {
      veil.widget = engine::Ref<engine::Component>(b);
      veil.number = NumberOf(b);
    }
    Add(veil);
    if (engine::Text* t = FirstText(baffle)) {
      DrawItem text;
      text.kind = DrawItem::Kind::Text;
      text.text = t->text;
      text.color = kInkColor;
      text.fontSize = 16;
      text.align = engine::TextAnchor::MiddleCenter;
      text.rect = {bar.x + 20, bar.y + 20, bar.w - 40, 28};
      text.object = veil.object;
      Add(std::move(text));
    }
  }
  // The battle's messages as a toast over the map.
  if (tip && tip->ActiveInHierarchy())
    Region(*tip, {40, mapArea.y + 12, kWidth - 80, 200}, Anchor::Top, kTipColor, false);
}

// y is moved below the toast for the next one, so toasts stack. One that draws nothing leaves y
// alone and takes no room.
void WindowLayout::Toast(const Object& o, float& y) {
  const DrawRect shown = Region(o, {40, y, kWidth - 80, stage_.h / 2}, Anchor::Top, kTipColor, false);
  if (shown.h <= 0) return;
  // A tap on the toast closes it.
  TapOver(o, shown, false);
  y = shown.y + shown.h + 8;
}

DrawList WindowLayout::Build() {
  // These hold pointers into the scene of the last build, whose objects may be gone by now, so
  // nothing of them may be carried over.
  list_ = {};
  numbers_.clear();
  consumed_.clear();
  skip_.clear();
  panelStarts_.clear();
  panel_ = -1;
  cover_ = engine::CoverState();
  const Screen screen = ScreenRenderer::Render();
  // The numbers come from the text screen of the same scene, so a control has the same number in
  // both front-ends: controls[0] is number 1.
  for (size_t i = 0; i < screen.controls.size(); ++i)
    if (screen.controls[i].widget) numbers_[screen.controls[i].widget.Get()] = static_cast<int>(i) + 1;

  using Layer = WindowLayers::Layer;
  struct Placed {
    const Object* o;
    Layer layer;
  };
  std::vector<Placed> shown;
  std::vector<const Object*> ownRoots;
  for (Object* root : Object::Roots()) {
    if (!root || !root->IsAlive() || !root->ActiveInHierarchy()) continue;
    // A root's own widgets get a region of their own below, apart from its children.
    ownRoots.push_back(root);
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      const Object* c = root->Child(i);
      if (!c->IsAlive() || !c->ActiveInHierarchy()) continue;
      auto add = [&shown](const Object* o) {
        Layer layer = WindowLayers::Of(*o);
        // What is on screen can overrule the name: a screen that holds an active battle map
        // belongs on the stage though no row says so.
        if (layer == Layer::Flow && HoldsBattleMap(*o)) layer = Layer::Stage;
        // A tip asking a question is a dialog.
        if (layer == Layer::Toast && o->Covers()) layer = Layer::Overlay;
        shown.push_back({o, layer});
      };
      if (WindowLayers::Of(*c) != Layer::Group) {
        add(c);
        continue;
      }
      for (size_t k = 0; k < c->ChildCount(); ++k)
        if (c->Child(k)->IsAlive() && c->Child(k)->ActiveInHierarchy()) add(c->Child(k));
    }
  }
  bool battle = false, stage = false;
  for (const Placed& p : shown)
    if (p.layer == Layer::Stage) {
      stage = true;
      battle |= HoldsBattleMap(*p.o);
    }
  // Up to eight icons a row; more take a second row and the stage gives way.
  int barRows = 1;
  for (const Placed& p : shown) {
    if (p.layer != Layer::BottomBar) continue;
    int n = 0;
    for (engine::Button* b : p.o->GetComponentsInChildren<engine::Button>()) n += b->GetObject()->ActiveInHierarchy();
    // Nine buttons need (9 + 7) / 8 = 2 rows. With several bottom bars the tallest sets the
    // height.
    barRows = std::max(barRows, (n + kBarColumns - 1) / kBarColumns);
  }
  // Each further row adds 12 less than the first, which is the row height IconBar is given below;
  // the two must agree or the icons would not fill the bar.
  const float barHeight = kBottomBarHeight + (kBottomBarHeight - 12) * static_cast<float>(barRows - 1);
  // What lies between the two bars; the steps below place their content by it, so the bar's height
  // has to be known first.
  stage_ = {0, kTopBarHeight, kWidth, kHeight - kTopBarHeight - barHeight};

  // The stage: its ground, then what stands on it.
  BeginPanel(stage_);
  // Runs on under the bottom bar to the canvas edge, so that no strip stays unpainted in a battle.
  // It has no object and takes no click.
  DrawItem ground;
  ground.kind = DrawItem::Kind::Veil;
  ground.color = kGroundColor;
  ground.rect = {0, stage_.y, kWidth, kHeight - stage_.y};
  Add(ground);
  if (!stage) CityScene();
  for (const Placed& p : shown)
    if (p.layer == Layer::Stage) Stage(*p.o, battle ? DrawRect{0, stage_.y, kWidth, kHeight - stage_.y} : stage_);
  // Screens without a place of their own, one below the other in the stage.
  {
    // Each region gets the height still free, and y moves on only past those that drew something,
    // so empty screens leave no gap.
    float y = stage_.y + kMargin;
    for (const Object* root : ownRoots) {
      const DrawRect r =
          Region(*root, {kMargin, y, kWidth - 2 * kMargin, stage_.y + stage_.h - y}, Anchor::Top, kPanelColor, true);
      if (r.h > 0) y = r.y + r.h + kMargin;
    }
    for (const Placed& p : shown) {
      // With less than 20 pixels left there is no room for a further screen, and it is left out.
      if (p.layer != Layer::Flow || y >= stage_.y + stage_.h - 20) continue;
      const DrawRect r =
          Region(*p.o, {kMargin, y, kWidth - 2 * kMargin, stage_.y + stage_.h - y}, Anchor::Top, kPanelColor, false);
      if (r.h > 0) y = r.y + r.h + kMargin;
    }
  }
  for (const Placed& p : shown) {
    if (p.layer == Layer::TopBar) TopBar(*p.o);
    // A battle's bar takes the bottom bar's place.
    if (p.layer == Layer::BottomBar && !battle) {
      const DrawRect bar{0, kHeight - barHeight, kWidth, barHeight};
      BeginPanel(bar);
      DrawItem bg;
      bg.kind = DrawItem::Kind::Panel;
      bg.color = kBarColor;
      bg.rect = {-8, bar.y, kWidth + 16, bar.h + 8};
      bg.object = engine::Ref<Object>(const_cast<Object*>(p.o));
      Add(bg);
      int n = 0;
      for (engine::Button* b : p.o->GetComponentsInChildren<engine::Button>()) n += b->GetObject()->ActiveInHierarchy();
      // Shares the buttons evenly among the rows: nine in two rows give (9 + 1) / 2 = 5 columns,
      // so five over four and not eight over one.
      IconBar(*p.o, {bar.x + 2, bar.y + 6, bar.w - 4, bar.h - 6}, (n + barRows - 1) / barRows, kBottomBarHeight - 12);
    }
  }
  // The dialogue box and the overlays in scene order (the box lies under every panel).
  const float dialogueBottom = battle ? stage_.y + BattleMapView::kMapHeight : stage_.y + stage_.h;
  for (const Placed& p : shown) {
    if (p.layer == Layer::Dialogue) {
      // The most the box may take, 62 % of the height; a shorter text takes only its own height,
      // at the bottom, and a longer one scrolls.
      const float maxH = (dialogueBottom - stage_.y) * 0.62f;
      const size_t before = list_.items.size();
      // With nothing on the stage a tap anywhere on it goes on.
      if (!stage) {
        // Comes before the box itself, so that the box's own buttons lie over the tap area and are
        // met first.
        BeginPanel(stage_);
        TapOver(*p.o, stage_, false);
      }
      (void)before;
      Region(*p.o, {kMargin, dialogueBottom - maxH - kMargin, kWidth - 2 * kMargin, maxH}, Anchor::Bottom,
             kDialogueColor, false);
    } else if (p.layer == Layer::Overlay) {
      if (p.o->Covers()) {
        BeginPanel();
        DrawItem veil;
        veil.kind = DrawItem::Kind::Veil;
        veil.color = {0.08f, 0.06f, 0.05f, 0.55f};
        veil.rect = {0, 0, kWidth, kHeight};
        // The dimmed part belongs to the covering screen, so a click beside its panel goes there
        // and not to what lies underneath.
        veil.object = engine::Ref<Object>(const_cast<Object*>(p.o));
        Add(veil);
      }
      Region(*p.o, {20, stage_.y + kMargin, kWidth - 40, stage_.h - 2 * kMargin}, Anchor::Centre, kPanelColor, false);
    }
  }
  // Toasts come last and so lie over every other layer.
  float toastY = stage_.y + 24;
  for (const Placed& p : shown)
    if (p.layer == Layer::Toast) Toast(*p.o, toastY);

  // A panel's key is its items, so an unchanged panel reuses its texture.
  const int panels = panel_ + 1;
  list_.panelKeys.assign(panels, 0);
  for (int p = 0; p < panels; ++p) {
    // Items are appended panel by panel, so a panel runs from its start to the start of the next
    // one. An empty panel gets its key from its clip alone.
    const size_t begin = panelStarts_[p];
    const size_t end = p + 1 < panels ? panelStarts_[p + 1] : list_.items.size();
    size_t key = 0;
    for (size_t i = begin; i < end; ++i) {
      const DrawItem& it = list_.items[i];
      // What is mixed in here decides when a panel counts as changed; a change in any other field
      // leaves the key as it was.
      key = Mix(key, static_cast<size_t>(it.kind));
      key = Mix(key, Bits(it.rect.x));
      key = Mix(key, Bits(it.rect.y));
      key = Mix(key, Bits(it.rect.w));
      key = Mix(key, Bits(it.rect.h));
      key = Mix(key, Bits(it.color.r) ^ (Bits(it.color.g) << 1) ^ (Bits(it.color.b) << 2) ^ (Bits(it.color.a) << 3));
      key = Mix(key, std::hash<std::string>()(it.text));
      key = Mix(key, static_cast<size_t>(it.fontSize * 4 + it.bold * 2 + it.dim));
      key = Mix(key, Bits(it.value) + static_cast<size_t>(it.side + 1) + static_cast<size_t>(it.align) * 7);
    }
    const DrawRect& c = list_.panelClips[p];
    key = Mix(key, Bits(c.x) ^ (Bits(c.y) << 1) ^ (Bits(c.w) << 2) ^ (Bits(c.h) << 3));
    list_.panelKeys[p] = key;
  }
  // Moved out and not copied; the member is reset at the start of the next build.
  return std::move(list_);
}

// Places one object with all that is under it: a background if it is a bubble or a tip, its own
// widgets, its children, then its scroll extent. Returns the y below it, and y unchanged when it
// is hidden or skipped.
float WindowLayout::Flow(const Object& o, float x, float y, float w) {
  if (!o.IsAlive() || !o.ActiveSelf() || skip_.count(&o)) return y;
  if (WorldMapView::Handles(o)) {
    WorldMapView::Draw(*this, o, {x, y, w, 600});
    return y + 600;
  }
  if (BattleMapView::Handles(o)) {
    BattleMapView::Draw(*this, o, {x, y, w, BattleMapView::kMapHeight}, heroSelected_);
    return y + BattleMapView::kMapHeight;
  }
  // Backgrounds first, sized once the children are placed.
  const size_t bgIndex = list_.items.size();
  // bgIndex is kept as an index and not as a pointer, since the list may move in memory while the
  // content is added.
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
      // At a width of 500 the bubble is 425 wide. The one on the right also starts 75 further in,
      // so it keeps the right edge, while the other keeps the left one.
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
  float own = y + inset;
  // A spoken line carries its speaker's name over the words.
  if (background && list_.items[bgIndex].kind == DrawItem::Kind::Bubble && list_.items[bgIndex].side != 0) {
    const auto* box = o.GetComponentInParent<game::DialogBox>();
    const std::string speaker = box ? box->SpeakerName(o) : std::string();
    if (!speaker.empty()) {
      DrawItem plate;
      plate.kind = DrawItem::Kind::Text;
      plate.text = speaker;
      plate.color = kSpeakerColor;
      plate.fontSize = 15;
      plate.bold = true;
      plate.rect = {x + inset + 4, own, w - 2 * inset - 8, 20};
      Add(std::move(plate));
      // The plate's 20 plus a gap of 2. This also makes a bubble with a name count as filled, even
      // without words.
      own += 22;
    }
  }
  float bottom = FlowOwn(o, x + inset, own, w - 2 * inset);
  bottom = FlowChildren(o, x + inset, bottom, w - 2 * inset);
  if (background) {
    // Comparing floats for equality works here because y comes back untouched when nothing was
    // placed. The background is then removed, so an empty bubble leaves no trace.
    if (bottom == top + inset) {
      list_.items.erase(list_.items.begin() + static_cast<long>(bgIndex));
      return top;
    }
    // Now that the height is known, the background is sized around its content with the same inset
    // above and below.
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
    // A scroll view counts 1 as its top, so it is turned round to make 0 the top of the bar.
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
  // When every child stands at (0, 0) there is no placing to follow, and the children flow one
  // below the other.
  for (const Object* c : kids) {
    const engine::Vec2 p = c->AnchoredPosition();
    if (p.x != 0 || p.y != 0) return true;
  }
  return false;
}

float WindowLayout::PlaceChildren(const Object& o, const std::vector<const Object*>& kids, float x, float y, float w) {
  const engine::Vec2 size = o.Size();
  // Placed has made sure that the width is above 0. A box of 1000 by 500 drawn 500 wide gives k =
  // 0.5: a child at (200, -100) goes 100 to the right and 50 down, and a width of 300 becomes 150.
  const float k = w / size.x;
  const float boxBottom = y + size.y * k;
  float bottom = boxBottom;
  for (const Object* c : kids) {
    const engine::Vec2 p = c->AnchoredPosition();
    const engine::Vec2 own = c->Size();
    const bool sized = !(own == engine::Vec2{100, 100}) && own.x > 0;
    // Keeps the child's left edge at least 20 pixels short of the box's right one, so that a child
    // placed outside the box can still be seen.
    const float cx = std::clamp(x + p.x * k, x, x + w - 20);
    const float cw = std::min(sized ? own.x * k : kPlacedWidth, x + w - cx);
    const float cy = std::clamp(y - p.y * k, y, std::max(y, boxBottom - 20));
    // Text may need more height than the scene gave it, so the end is the lowest child or the
    // box's own edge, whichever is further down.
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
  // A layout group takes precedence over placed positions, because it is what arranges the
  // children.
  if (!group && Placed(o, kids)) return PlaceChildren(o, kids, x, y, w);
  if (!group) {
    for (const Object* c : kids) y = Flow(*c, x, y, w);
    return y;
  }
  x += group->padding.left;
  // Wide padding in a narrow place could leave nothing or less; 20 keeps the width positive.
  w = std::max(20.0f, w - group->padding.left - group->padding.right);
  y += group->padding.top;
  float bottom = y;
  if (group->kind == engine::LayoutGroup::Kind::Vertical) {
    for (size_t i = 0; i < kids.size(); ++i) {
      float next = Flow(*kids[i], x, bottom, w);
      // Spacing follows only a child that took up room and is not the last, so hidden content
      // leaves no double gap.
      bottom = next > bottom && i + 1 < kids.size() ? next + group->spacing : next;
    }
  } else {
    int cols = static_cast<int>(kids.size());
    float gapX = group->spacing;
    float gapY = group->spacing;
    if (group->kind == engine::LayoutGroup::Kind::Grid) {
      gapX = group->cellSpacing.x;
      gapY = group->cellSpacing.y;
      // Without a fixed count, as many cells as fit. One gap is added to the width because n cells
      // need only n - 1 gaps: 500 with cells of 100 and gaps of 10 gives 510 / 110, so 4.
      cols = group->constraintCount > 0
                 ? group->constraintCount
                 : std::max(1, static_cast<int>((w + gapX) / std::max(1.0f, group->cellSize.x + gapX)));
    }
    cols = std::max(1, std::min(cols, static_cast<int>(kids.size())));
    // The columns share the whole width, and the scene's cell size is not kept: two children at
    // 500 with a gap of 10 get 245 each.
    const float cellW = std::max(20.0f, (w - gapX * static_cast<float>(cols - 1)) / static_cast<float>(cols));
    float rowTop = y;
    for (size_t i = 0; i < kids.size(); i += cols) {
      float rowBottom = rowTop;
      // All cells of a row start at the same height, and the tallest one sets where the next row
      // begins.
      for (int c = 0; c < cols && i + c < kids.size(); ++c)
        rowBottom = std::max(rowBottom, Flow(*kids[i + c], x + c * (cellW + gapX), rowTop, cellW));
      bottom = rowBottom;
      rowTop = rowBottom + gapY;
    }
  }
  return bottom + group->padding.bottom;
}

// Draws the widgets on this one object in the order of its components; children are left to
// FlowChildren. The texts and images of an input field, the images of a slider and the labels and
// images of a button or toggle are parts of that control and not drawn again.
float WindowLayout::FlowOwn(const Object& o, float x, float y, float w) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return y;
  const bool isTapControl = o.GetComponent<engine::Button>() || o.GetComponent<engine::Toggle>();
  const bool insideInput = o.GetComponentInParent<engine::InputField>() != nullptr;
  const bool insideSlider = o.GetComponentInParent<engine::Slider>() != nullptr;
  // Labels are marked before the loop, because a label can be an earlier component here, or a text
  // on a child that FlowChildren reaches only later.
  for (engine::Button* b : o.GetComponents<engine::Button>())
    if (engine::Text* label = ButtonLabel(*b)) consumed_.insert(label);
  if (o.GetComponent<engine::Toggle>())
    if (engine::Text* label = FirstText(&o)) consumed_.insert(label);
  // Shared end of every control: it gives the item its place, number and links and moves y on. It
  // reads x, y and w by reference, so a change to w just before the call narrows the control.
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
      // Measured at the width of the rectangle below; with different widths the lines would break
      // elsewhere and the height would not fit.
      const float h = TextHeight(t->text, t->fontSize, t->bold, w - 8);
      item.rect = {x + 4, y, w - 8, h};
      item.object = engine::Ref<Object>(const_cast<Object*>(&o));
      Add(std::move(item));
      y += h + kGap;
    } else if (auto* img = dynamic_cast<engine::Image*>(comp)) {
      if (isTapControl || insideInput || insideSlider) continue;
      if (img->sprite.empty() || !Visible(img->color, &o)) continue;
      // No pictures: the sprite's look from the one table.
      const SpriteLook look = WindowSprites::Look(img->sprite, o.Name());
      if (look.shape == SpriteLook::Shape::None) continue;
      DrawItem item;
      item.kind = DrawItem::Kind::Icon;
      item.side = static_cast<int>(look.shape);
      item.color = look.color;
      item.text = look.glyph;
      const float side = look.shape == SpriteLook::Shape::Dot ? 12.0f : 32.0f;
      item.fontSize = static_cast<int>(side * 0.5f);
      item.bold = true;
      item.rect = {x + 4, y, side, side};
      item.object = engine::Ref<Object>(const_cast<Object*>(&o));
      Add(std::move(item));
      y += side + kGap;
    } else if (auto* b = dynamic_cast<engine::Button*>(comp)) {
      DrawItem item;
      item.kind = DrawItem::Kind::Button;
      item.color = OwnColor(o, kButtonColor);
      float h = kButtonHeight;
      if (engine::Text* label = ButtonLabel(*b)) {
        item.text = label->text;
        item.fontSize = std::max(12, std::min(label->fontSize, 28));
        item.bold = label->bold;
        // Measured 24 narrower for the margins at the sides, plus 12 for those above and below. A
        // label 54 high makes a button of 66, while one of 27 gives 39 and stays at the least
        // height of 44.
        h = std::max(h, TextHeight(label->text, item.fontSize, item.bold, w - 24) + 12);
      } else {
        // No label: an icon of its sprite (or its name) from the one table.
        std::string sprite;
        for (engine::Image* im : o.GetComponents<engine::Image>())
          if (!im->sprite.empty()) sprite = im->sprite;
        const SpriteLook look = WindowSprites::Look(sprite.empty() ? o.Name() : sprite, o.Name());
        item.kind = DrawItem::Kind::Icon;
        item.side = static_cast<int>(SpriteLook::Shape::Tile);
        item.color = look.color;
        item.text = look.glyph;
        item.fontSize = 18;
        item.bold = true;
        // A button the code sized keeps its width; else a square icon.
        const bool sized = !(o.Size() == engine::Vec2{100, 100}) && o.Size().x > 0;
        // w is narrowed for this icon only and put back, since the components after it use the
        // full width again.
        const float oldW = w;
        if (!sized) w = std::min(w, 40.0f);
        control(std::move(item), comp, TakesInput(b->interactable, &o, cover_), 40);
        w = oldW;
        continue;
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
      // A disabled handler is not drawn; one that is no Behaviour cannot be disabled and counts as
      // enabled.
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

// Lists the texts and controls of a whole subtree in small type, one below the other, for narrow
// places where Flow's sizes would not fit. Returns the y below the last one.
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
  // A pass of its own over all buttons, because a label may come earlier in the order than its
  // button and would else be drawn twice.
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
      // Without a number only a button is still shown; other components that take no input are
      // left out.
      if (number == 0 && !shownButton) continue;
      DrawItem item;
      item.dim = number == 0;
      item.kind = DrawItem::Kind::Button;
      item.color = kButtonColor;
      item.fontSize = 11;
      if (auto* b = dynamic_cast<engine::Button*>(c.get())) {
        engine::Text* label = ButtonLabel(*b);
        item.text = label ? StyledText::Plain(label->text) : WindowSprites::Look(cur->Name(), cur->Name()).glyph;
      } else if (auto* handler = dynamic_cast<engine::TapHandler*>(c.get())) {
        item.text = handler->TapAction();
      }
      // 22 high with a gap of 2, which makes the 24 added to y.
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
