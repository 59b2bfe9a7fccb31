/*
 * Drives a scrolling list through item counts, offsets and refreshes, and checks that it builds
 * cells only for the rows in view. The fixture hands the list two callbacks, makeCell and
 * fillCell, which bump the made and fills counters, so a test can tell a reused cell from a new
 * one. With 100-unit rows in a 500-unit viewport, five rows fit exactly. The callbacks capture the
 * fixture, so the list must not call them after the test is over.
 */
#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "engine/ListView.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"

using engine::Object;

namespace {

class ListViewTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Object* view = Object::Create("view");
    list = view->AddComponent<engine::ListView>();
    list->content = view->CreateChild("content");
    list->cellSize = 100;
    list->viewportSize = 500;
    list->makeCell = [this](Object* parent) {
      ++made;
      Object* cell = Object::Create("row", parent);
      cell->AddComponent<engine::Text>();
      return cell;
    };
    list->fillCell = [this](Object* cell, int index) {
      cell->GetComponent<engine::Text>()->text = "item " + std::to_string(index);
      ++fills;
    };
  }
  // Indexes shown by the active cells.
  std::set<std::string> Shown() const {
    std::set<std::string> out;
    for (Object* c : list->content->Children())
      if (c->ActiveSelf()) out.insert(c->GetComponent<engine::Text>()->text);
    return out;
  }
  engine::ListView* list = nullptr;
  int made = 0;
  int fills = 0;
};

TEST_F(ListViewTest, BuildsOnlyTheVisibleCellsOfAThousand) {
  list->SetItemCount(1000);
  EXPECT_EQ(made, 5);
  EXPECT_EQ(list->FirstVisible(), 0);
  EXPECT_EQ(list->LastVisible(), 4);
  EXPECT_EQ(Shown(), (std::set<std::string>{"item 0", "item 1", "item 2", "item 3", "item 4"}));
  // Cells hang downward, so row 3 sits at -(3 * 100).
  EXPECT_EQ(list->CellAt(3)->AnchoredPosition().y, -300);
}

TEST_F(ListViewTest, ScrollingRecyclesCells) {
  list->SetItemCount(1000);
  for (float offset = 0; offset <= 99500; offset += 37) list->SetScrollOffset(offset);
  // At offset 37 the window covers 37 to 537 and touches rows 0 to 5, so six cells are the most
  // ever needed.
  EXPECT_LE(made, 6);
  EXPECT_EQ(list->BuiltCells(), static_cast<size_t>(made));
  list->SetNormalizedPosition(1.0f);
  // The end of the range is 1000 * 100 - 500 = 99500.
  EXPECT_EQ(list->ScrollOffset(), 99500);
  EXPECT_EQ(list->LastVisible(), 999);
  EXPECT_EQ(Shown().count("item 999"), 1u);
  // Positions count from the scrolled window, not from row 0: 99900 - 99500 = 400 down.
  EXPECT_EQ(list->CellAt(999)->AnchoredPosition().y, -400);
  EXPECT_EQ(list->CellAt(3), nullptr);
}

TEST_F(ListViewTest, CountChangesAndRefresh) {
  list->SetItemCount(1000);
  list->ScrollToIndex(998);  // as far as it goes
  // Row 998 starts at 99800, but the offset stops at 99500, so the top row is 995.
  EXPECT_EQ(list->FirstVisible(), 995);
  list->SetItemCount(3);
  // Three rows take 300 of 500 units, so nothing is left to scroll.
  EXPECT_EQ(list->ScrollOffset(), 0);
  EXPECT_EQ(Shown(), (std::set<std::string>{"item 0", "item 1", "item 2"}));
  int before = fills;
  list->Refresh();
  EXPECT_EQ(fills, before + 3);
  list->SetItemCount(0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(list->FirstVisible(), -1);
}

TEST_F(ListViewTest, ACopyStartsWithoutTheOriginalsCells) {
  list->SetItemCount(10);
  Object* copy = Object::Instantiate(list->GetObject(), nullptr);
  Frame();
  auto* copied = copy->GetComponent<engine::ListView>();
  EXPECT_EQ(copied->BuiltCells(), 0u);
  EXPECT_EQ(copied->content->ChildCount(), 0u);
  copied->SetItemCount(2);
  EXPECT_EQ(copied->content->ChildCount(), 2u);
  // Counts of 2 and 5 also show that the copy fills its own content object.
  EXPECT_EQ(list->content->ChildCount(), 5u);
}

TEST_F(ListViewTest, CellsFromATemplate) {
  engine::Resources::RegisterTemplate("test/rows/Row", [](Object& root) { root.AddComponent<engine::Text>(); });
  // With makeCell cleared the cells come from the template, while fillCell still sets their text.
  list->makeCell = nullptr;
  list->cellTemplate = "test/rows/Row";
  list->SetItemCount(2);
  ASSERT_NE(list->CellAt(1), nullptr);
  EXPECT_EQ(list->CellAt(1)->Name(), "Row");
  EXPECT_EQ(list->CellAt(1)->GetComponent<engine::Text>()->text, "item 1");
}

}  // namespace
