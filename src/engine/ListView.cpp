/*
 * Shows a window of a long list with a small pool of cells. Changing the count or the offset, or
 * calling Refresh, ends in Layout, which works out the visible indexes, frees cells outside them
 * and reuses or builds cells for the rest. A pool entry with index -1 is hidden and spare. A copy
 * made by Clone holds the original's pool only until RemapRefs clears it.
 */
#include "engine/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Resources.h"

namespace engine {

std::shared_ptr<Component> ListView::Clone() const {
  auto copy = std::make_shared<ListView>(*this);  // the pool still names the original's cells
  copy->count_ = 0;
  copy->offset_ = 0;
  copy->makeCell = nullptr;
  copy->fillCell = nullptr;
  return copy;
}

void ListView::RemapRefs(const CloneMap& map) {
  content = map.Map(content);
  // Copies of the original's cells came along with the tree: they show nothing here.
  for (auto& c : pool_) {
    Object* copied = map.Map(c.object).Get();
    // When the map gives back the original cell, it belongs to the other list and is left alone.
    if (copied && copied != c.object.Get()) {
      copied->SetActive(false);
      Object::Destroy(copied);
    }
  }
  pool_.clear();
}

float ListView::Stride() const {
  // Callers divide by this, so a zero or negative sum falls back to 1.
  float s = cellSize + spacing;
  return s > 0 ? s : 1.0f;
}

float ListView::Viewport() const {
  if (viewportSize > 0) return viewportSize;
  Object* o = GetObject();
  if (!o) return 0;
  return vertical ? o->Size().y : o->Size().x;
}

Object* ListView::Container() const {
  if (Object* c = content.Get()) return c;
  return GetObject();
}

float ListView::MaxScrollOffset() const {
  // No spacing follows the last cell: 10 cells of 100 with spacing 10 make 1090, so a viewport of
  // 600 scrolls at most 490.
  float total = static_cast<float>(count_) * Stride() - spacing;
  return std::max(0.0f, total - Viewport());
}

void ListView::SetItemCount(int count) {
  count_ = std::max(0, count);
  // A shorter list may leave the offset past its end, so it is clamped before the layout.
  offset_ = std::clamp(offset_, 0.0f, MaxScrollOffset());
  Layout(true);
}

void ListView::SetScrollOffset(float offset) {
  // std::clamp lets NaN through, and the casts to an index could not handle it.
  if (std::isnan(offset)) offset = 0;
  offset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
  Layout(false);
}

void ListView::SetNormalizedPosition(float t) {
  if (std::isnan(t)) t = 0;
  SetScrollOffset(std::clamp(t, 0.0f, 1.0f) * MaxScrollOffset());
}

float ListView::NormalizedPosition() const {
  float max = MaxScrollOffset();
  return max > 0 ? offset_ / max : 0.0f;
}

void ListView::ScrollToIndex(int index) { SetScrollOffset(static_cast<float>(std::max(0, index)) * Stride()); }

void ListView::Refresh() { Layout(true); }

int ListView::FirstVisible() const {
  if (count_ == 0) return -1;
  int first = static_cast<int>(std::floor(offset_ / Stride()));
  return std::clamp(first, 0, count_ - 1);
}

int ListView::LastVisible() const {
  if (count_ == 0) return -1;
  // A cell that starts exactly at the window's end is left out: offset 0, viewport 600 and stride
  // 120 give 5 - 1 = 4, while offset 60 gives 6 - 1 = 5.
  int last = static_cast<int>(std::ceil((offset_ + Viewport()) / Stride())) - 1;
  return std::clamp(last, FirstVisible(), count_ - 1);
}

Object* ListView::CellAt(int index) const {
  for (const auto& c : pool_)
    if (c.index == index && index >= 0) return c.object.Get();
  return nullptr;
}

Object* ListView::BuildCell() {
  Object* parent = Container();
  if (!parent) return nullptr;
  BuildScope scope;
  Object* cell = nullptr;
  if (makeCell)
    cell = makeCell(parent);
  else if (!cellTemplate.empty())
    cell = Resources::Instantiate(cellTemplate, parent);
  if (!cell) cell = Object::Create("cell", parent);
  if (cell->Parent() != parent) cell->SetParent(parent);
  return cell;
}

void ListView::Layout(bool refillAll) {
  // Cells destroyed from outside leave the pool.
  std::erase_if(pool_, [](const Cell& c) { return !c.object; });
  int first = FirstVisible(), last = LastVisible();
  // Cells out of view are released first so that the loop below can reuse them before building
  // more. With an empty list first and last are both -1, so the cells still shown are hidden here.
  for (auto& c : pool_) {
    if (c.index >= 0 && (c.index < first || c.index > last)) {
      c.index = -1;
      c.object->SetActive(false);
    }
  }
  if (first < 0) return;
  for (int i = first; i <= last; ++i) {
    Cell* cell = nullptr;
    bool fresh = false;
    for (auto& c : pool_)
      if (c.index == i) cell = &c;
    if (!cell) {
      for (auto& c : pool_)
        if (c.index < 0) {
          cell = &c;
          break;
        }
      if (!cell) {
        Object* o = BuildCell();
        if (!o) return;
        pool_.push_back({o, -1});
        // Taken after push_back, which may move the vector's elements.
        cell = &pool_.back();
      }
      cell->index = i;
      fresh = true;
    }
    Object* o = cell->object.Get();
    float along = static_cast<float>(i) * Stride() - offset_;
    if (vertical)
      o->SetAnchoredPosition({o->AnchoredPosition().x, -along});
    else
      o->SetAnchoredPosition({along, o->AnchoredPosition().y});
    o->SetActive(true);
    // A cell that keeps its index while scrolling is only moved; filling happens for a newly
    // assigned index or a full refill.
    if ((fresh || refillAll) && fillCell) fillCell(o, i);
  }
}

}  // namespace engine
