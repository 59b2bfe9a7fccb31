#pragma once

// A recycling list: an item count and a callback that fills a cell for an index. Only the
// cells of the visible window exist; scrolling hands cells that leave the window to the
// indexes that enter it.
//
//   auto* list = view->AddComponent<engine::ListView>();
//   list->cellSize = 120;  list->viewportSize = 600;        // along the scroll axis
//   list->cellTemplate = "prefabs/RankRow";                 // or list->makeCell = [](Object* p) {...}
//   list->fillCell = [](engine::Object* cell, int index) { ... };
//   list->SetItemCount(1000);                               // builds about 5 cells
//   list->SetScrollOffset(2400);                            // or SetNormalizedPosition / ScrollToIndex
//   list->Refresh();                                        // data changed: fill the visible cells again
//
// Cells are children of `content` (the list's own object when empty), placed at anchored
// y = -(index * (cellSize + spacing) - offset) (x for a horizontal list). Copies keep the
// settings but start with no cells and no callbacks.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Object;

class ListView : public Component {
 public:
  std::shared_ptr<Component> Clone() const override;
  void RemapRefs(const CloneMap& map) override;

  Ref<Object> content;
  bool vertical = true;
  float cellSize = 100;
  float spacing = 0;
  // The visible length along the scroll axis; 0: the object's rect size.
  float viewportSize = 0;
  // How a cell is made: makeCell when set, else the template, else an empty object.
  std::function<Object*(Object* parent)> makeCell;
  std::string cellTemplate;
  std::function<void(Object* cell, int index)> fillCell;

  int ItemCount() const { return count_; }
  // Negative counts as 0. Fills the visible cells again.
  void SetItemCount(int count);
  float ScrollOffset() const { return offset_; }
  float MaxScrollOffset() const;
  // Clamped to 0..MaxScrollOffset.
  void SetScrollOffset(float offset);
  // 0: the start of the list, 1: its end.
  void SetNormalizedPosition(float t);
  float NormalizedPosition() const;
  // Brings the index to the top (left) of the window, as far as the list can scroll.
  void ScrollToIndex(int index);
  void Refresh();

  // The visible window of indexes; -1 when the list is empty.
  int FirstVisible() const;
  int LastVisible() const;
  // The cell that shows index now, or null.
  Object* CellAt(int index) const;
  // Cells built so far (the pool: shown and spare).
  size_t BuiltCells() const { return pool_.size(); }

 private:
  struct Cell {
    Ref<Object> object;
    int index = -1;
  };
  float Stride() const;
  float Viewport() const;
  Object* Container() const;
  Object* BuildCell();
  void Layout(bool refillAll);

  std::vector<Cell> pool_;
  int count_ = 0;
  float offset_ = 0;
};

}  // namespace engine
