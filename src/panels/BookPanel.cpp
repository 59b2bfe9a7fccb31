/*
 * Shows the team's bag as three sections of rows, for carried items, pack items and skill books,
 * and lets the rows move, read or sell their items. An opening message either rebuilds the
 * sections the bag has marked as changed or relabels the rows for selling. The PackRow record on a
 * row ties it to its panel, item, section and bag, and OnAction chooses what to do from the
 * button's current label. Moves and sales change the bag first and then patch the affected rows
 * without a full rebuild.
 */
#include "panels/BookPanel.h"

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/PanelRows.h"
#include "core/RunState.h"
#include "core/SceneBuild.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/SkillBookItem.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "panels/BagPanel.h"

namespace game {

namespace {

// Gives null for a null root, a missing child or a child without the component, so AddRow can
// probe paths that a template may lack.
template <class T>
T* ChildComponent(engine::Object* root, std::string_view path) {
  engine::Object* child = root != nullptr ? root->Find(path) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void SetText(engine::Object* row, std::string_view child, const std::string& value) {
  if (auto* text = ChildComponent<engine::Text>(row, child)) text->text = value;
}

std::string TextOf(engine::Object* row, std::string_view child) {
  auto* text = ChildComponent<engine::Text>(row, child);
  return text != nullptr ? text->text : std::string();
}

void SetLabel(engine::Button* button, std::string_view label) {
  if (button == nullptr) return;
  if (engine::Text* text = button->Label()) text->text = std::string(label);
}

// A missing button or label gives an empty string, which can't equal kSellLabel, so such a row is
// not taken for one on sale.
std::string LabelOf(const engine::Button* button) {
  const engine::Text* text = button != nullptr ? button->Label() : nullptr;
  return text != nullptr ? text->text : std::string();
}

std::string CountText(int count) { return std::string(BagPanel::kCountPrefix) + std::to_string(count); }

// Detached at once, so the section no longer lists it.
void DestroyRow(engine::Object* row) {
  if (row == nullptr) return;
  row->SetParent(nullptr);
  engine::Object::Destroy(row);
}

std::string BookName(const SkillBookItem& book) {
  return book.id + std::string(BookPanel::kNameSeparator) + std::to_string(book.count);
}

}  // namespace

BookPanel* BookPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<BookPanel>();
  panel->textCount = AddLabel(root, "textCount");
  AddLabel(root, "textCarried", "随身携带");
  panel->contentTr = root->CreateChild("contentTr");
  AddLabel(root, "textPack", "行囊");
  panel->pkCotentTr = root->CreateChild("pkCotentTr");
  AddLabel(root, "textBooks", "秘籍");
  panel->bookCotentTr = root->CreateChild("bookCotentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void BookPanel::Awake() {
  PanelBase::Awake();
  WriteCount();
}

void BookPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
  pkCotentTr = map.Map(pkCotentTr);
  bookCotentTr = map.Map(bookCotentTr);
  textCount = map.Map(textCount);
  selectedBookRow = map.Map(selectedBookRow);
}

std::shared_ptr<Bag> BookPanel::TeamBag() const {
  std::shared_ptr<Team> team = gameCtl ? gameCtl->GetTeam() : nullptr;
  return team ? team->teamBag : nullptr;
}

void BookPanel::Tip(const std::string& text) const {
  if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTip(text);
}

void BookPanel::WriteCount() {
  std::shared_ptr<Bag> bag = TeamBag();
  if (!textCount) return;
  textCount->text = std::string(kCountHead) + std::to_string(bag ? bag->CountList3() : 0) + std::string(kCountMiddle) +
                    std::to_string(StaticTuning::bagListCap);
}

void BookPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Pack_Open && type != MsgCenter::Type::Pack_Sell) return;
  openType = type;
  Show();
  if (type == MsgCenter::Type::Pack_Open) {
    Refresh();
  } else {
    EnterSellMode();
  }
  WriteCount();
}

void BookPanel::OnClosed() { RunState::GetInstanceRun().FlushPendingPrefs(); }

// The mark is a reference to the bag's own flag, so clearing it here tells the next Refresh that
// the section is current. A null section returns before that and leaves the mark set for a later
// call.
template <class List>
void BookPanel::RebuildSection(bool& mark, const List& list, engine::Object* section, std::string_view label) {
  if (!mark || section == nullptr) return;
  mark = false;
  Utils::DestroyChildren(section);
  for (const auto& item : list) AddRow(item, section, label);
}

void BookPanel::Refresh() {
  std::shared_ptr<Bag> bag = TeamBag();
  if (!bag) return;
  RebuildSection(bag->carriedChanged, bag->carriedItems, contentTr.Get(), BagPanel::kSpareLabel);
  RebuildSection(bag->spareChanged, bag->spareItems, pkCotentTr.Get(), BagPanel::kCarryLabel);
  // AddRow writes the label on non-book rows only, so the book rows keep the caption of their
  // template.
  RebuildSection(bag->skillBooksChanged, bag->skillBooks, bookCotentTr.Get(), BagPanel::kCarryLabel);
}

// Picks the template by kind: a book gets kBookRow, another carriable item kCarryRow, and the rest
// kPlainRow. The record shares the item with the bag's list, so the row's actions work on that
// same object and not on a copy.
void BookPanel::AddRow(const std::shared_ptr<ItemData>& item, engine::Object* section, std::string_view label) {
  if (!item || section == nullptr) return;
  const auto book = std::dynamic_pointer_cast<SkillBookItem>(item);
  const std::string_view name = book ? BagPanel::kBookRow : item->carriable ? BagPanel::kCarryRow : BagPanel::kPlainRow;
  engine::Object* row = PanelRows::Make(name, section, &BagPanel::RegisterTemplates);
  if (row == nullptr) return;
  auto* record = row->AddComponent<PackRow>();
  record->panel = this;
  record->item = item;
  record->section = section;
  record->bag = TeamBag();
  // The book row keeps its buttons in a group; only the action button is used here.
  const std::string group = std::string(BagPanel::kBookGroupChild) + "/";
  engine::Button* action = ChildComponent<engine::Button>(row, BagPanel::kActionChild);
  if (action == nullptr) action = ChildComponent<engine::Button>(row, group + std::string(BagPanel::kActionChild));
  if (auto* sell = ChildComponent<engine::Button>(row, group + std::string(BagPanel::kSellChild)))
    sell->GetObject()->SetActive(false);
  record->actionButton = action;
  // For a book this is provisional: the book branch below sets it again from IsFragment, so a
  // fragment shows no action button outside sell mode.
  if (action != nullptr) action->GetObject()->SetActive(item->carriable);
  if (!book) {
    SetText(row, BagPanel::kNameChild, item->GetShownText());
    if (item->carriable) {
      SetText(row, BagPanel::kCountChild,
              section == pkCotentTr.Get() ? CountText(item->count) : std::string(kCarriedCountText));
    } else {
      SetText(row, BagPanel::kCountChild, CountText(item->count));
    }
    SetLabel(action, label);
  } else {
    SetText(row, BagPanel::kNameChild, BookName(*book));
    SetText(row, BagPanel::kCountChild, "");
    if (action != nullptr) action->GetObject()->SetActive(!book->IsFragment());
  }
  engine::Ref<PackRow> self = record;
  if (action != nullptr) {
    // Clears handlers already on the button, so that one press runs OnAction and nothing else.
    action->onClick.RemoveAll();
    action->onClick.Add([self] {
      if (PackRow* r = self.Get()) r->OnAction();
    });
  }
  if (auto* tap = row->GetComponent<engine::Button>()) {
    tap->onClick.Add([self] {
      if (PackRow* r = self.Get()) r->ShowDesc();
    });
  }
}

// Works on the row and book that OnAction stored when the book's button was pressed. At a count
// below 1 the row goes and the selection is cleared, so later calls return at once. Otherwise the
// name alone is rewritten, since a book's count is part of it.
void BookPanel::RefreshSelectedBookRow() {
  if (!selectedBook) return;
  engine::Object* row = selectedBookRow.Get();
  if (selectedBook->count < 1) {
    DestroyRow(row);
    selectedBookRow = nullptr;
    selectedBook.reset();
    return;
  }
  if (row != nullptr) SetText(row, BagPanel::kNameChild, BookName(*selectedBook));
}

// Brings marked sections up to date first, so the sell label lands on current rows. That label is
// also the switch by which PackRow::OnAction knows to sell instead of move or read.
void BookPanel::EnterSellMode() {
  std::shared_ptr<Bag> bag = TeamBag();
  if (!bag) return;
  if (bag->carriedChanged || bag->spareChanged || bag->skillBooksChanged) Refresh();
  for (const auto& section : {contentTr, pkCotentTr, bookCotentTr}) {
    if (!section) continue;
    for (engine::Object* row : section->Children()) {
      auto* record = row->GetComponent<PackRow>();
      engine::Button* action = record != nullptr ? record->actionButton.Get() : nullptr;
      if (action == nullptr) continue;
      // AddRow hides this button for plain items and book fragments, but they can be sold too, so
      // it is shown here.
      action->GetObject()->SetActive(true);
      SetLabel(action, BagPanel::kSellLabel);
    }
  }
  // The next Pack_Open rebuilds the sections with their own labels.
  bag->carriedChanged = bag->spareChanged = bag->skillBooksChanged = true;
}

// The unit price is half the value in whole numbers: 15 gives 7, and 1 gives 0. The row, the panel
// and the bag may be gone when the callback runs, so it holds them through Refs and a weak_ptr and
// checks each. The item is held strongly, which keeps its count readable after the bag has dropped
// it.
void BookPanel::OpenSellDialog(engine::Object* row, const std::shared_ptr<ItemData>& item) {
  if (!item || !gameCtl || !gameCtl->hdslLayout) return;
  // A book's value is 0: it sells for nothing.
  const int unitPrice = item->GetStoredInt10() / 2;
  engine::Ref<engine::Object> rowRef = row;
  engine::Ref<BookPanel> self(this);
  std::weak_ptr<Bag> weakBag = TeamBag();
  gameCtl->hdslLayout->OpenSellDlg(
      item->count, std::string(BagPanel::kItemSaleKey) + std::to_string(unitPrice),
      [rowRef, self, weakBag, item](int n) {
        // The bag is updated before the row and panel are checked, so the sold items leave it even
        // when there is no row left to redraw.
        if (auto bag = weakBag.lock()) bag->RemoveCount(item, n);
        engine::Object* shown = rowRef.Get();
        BookPanel* panel = self.Get();
        if (shown == nullptr || panel == nullptr) return;
        if (item->count < 1) {
          DestroyRow(shown);
          panel->WriteCount();
          return;
        }
        if (shown->Parent() == panel->contentTr.Get()) {
          SetText(shown, BagPanel::kNameChild,
                  item->GetShownText() + std::string(kNameSeparator) + std::to_string(item->count));
        } else {
          SetText(shown, BagPanel::kCountChild, CountText(item->count));
        }
      });
}

// ---- A row's actions ---------------------------------------------------------------------

void PackRow::ShowDesc() const {
  GameSound::Click();
  BookPanel* screen = panel.Get();
  if (screen == nullptr || !item || !screen->gameCtl || !screen->gameCtl->tipLayout) return;
  screen->gameCtl->tipLayout->ShowTitledTip(item->GetShownText(), item->GetDesc(), true);
}

// Tries the cases in a fixed order: the sell label comes before everything else, a book posts
// SkillLearn_Open, and what is left moves between carried and pack according to the section its
// row was made for.
void PackRow::OnAction() {
  GameSound::Click();
  BookPanel* screen = panel.Get();
  engine::Object* row = GetObject();
  if (screen == nullptr || !item || row == nullptr) return;
  if (LabelOf(actionButton.Get()) == BagPanel::kSellLabel) {
    screen->OpenSellDialog(row, item);
    return;
  }
  if (auto book = std::dynamic_pointer_cast<SkillBookItem>(item)) {
    // The selection is stored before the post, so a listener that calls RefreshSelectedBookRow
    // while handling the message already finds this row.
    screen->selectedBookRow = row;
    screen->selectedBook = book;
    MsgCenter::GetInstance().Post(MsgCenter::Type::SkillLearn_Open, book);
    return;
  }
  if (!bag) return;
  if (section.Get() == screen->contentTr.Get()) {
    // Carried to the pack: the pack row of the same id shows the count, else a new row.
    bag->MoveToList1(item);
    engine::Object* pack = screen->pkCotentTr.Get();
    // Destroying the row can end this record and its item member, so the rest of the branch works
    // from local copies.
    const std::shared_ptr<ItemData> moved = item;
    DestroyRow(row);
    engine::Object* same = nullptr;
    // An item with a prefsKey skips the search and gets a row of its own. For the others, the
    // first pack row whose name text equals the id is taken.
    if (pack != nullptr && moved->prefsKey.empty()) {
      for (engine::Object* other : pack->Children()) {
        if (TextOf(other, BagPanel::kNameChild) == moved->id) {
          same = other;
          break;
        }
      }
    }
    if (same != nullptr) {
      SetText(same, BagPanel::kCountChild, CountText(moved->count));
    } else {
      screen->AddRow(moved, pack, BagPanel::kCarryLabel);
    }
  } else {
    // The pack to carried.
    if (bag->CountList3() >= StaticTuning::bagListCap) {
      // The cap is checked before the move, so a refusal leaves both the bag and the row as they
      // were.
      screen->Tip(std::string(BagPanel::kCarriedFullTip));
      return;
    }
    bag->MoveToList3(item);
    const std::shared_ptr<ItemData> moved = item;
    // The whole record left the pack: a row kept here would carry it a second time.
    DestroyRow(row);
    screen->AddRow(moved, screen->contentTr.Get(), BagPanel::kSpareLabel);
  }
  screen->WriteCount();
}

}  // namespace game
