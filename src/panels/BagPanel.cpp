/*
 * Shows the hero's bag as rows on four tabs and carries out what a row's buttons ask. An open or
 * sell message reaches OnPanelMessage, SelectTab refills the lists whose changed marks are set,
 * and FillRow ties an item to a BagRow that knows the item, the bag and the panel. BagRow's
 * handlers then move, use, sell, read or describe the item, and the row is moved, rewritten or
 * removed in place. Rows are reused by position. The text on an action button is state: OnAction
 * reads it to decide what a press does.
 */
#include "panels/BagPanel.h"

#include <optional>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/SelectDialog.h"
#include "core/StaticTuning.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Bag.h"
#include "data/ChestItem.h"
#include "data/ItemData.h"
#include "data/PlayerData.h"
#include "data/SkillBookItem.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "items/EquipAffixes.h"
#include "missions/BtlInfo.h"
#include "skills/Skill.h"

namespace game {

namespace {

const engine::Color kTabColor{1.0f, 1.0f, 1.0f, 1.0f};
// The same as (255, 175, 95) on a scale of 0 to 255.
const engine::Color kSelectedTabColor{1.0f, 0.6862745f, 0.37254903f, 1.0f};
// The order is the tab index: SelectTab's switch and ShowAreas test the same numbers, so a caption
// can't move without them.
constexpr std::string_view kTabCaptions[BagPanel::kTabCount] = {"装备", "材料", "秘籍", "其他"};

// The scroll area of a list: the area, its viewport and the content the rows go under.
engine::Object* AddListArea(engine::Object* parent, const std::string& area, const std::string& title,
                            const std::string& content) {
  // ShowArea climbs from the content through the viewport to this area, so the nesting must stay
  // exactly two levels deep.
  engine::Object* root = parent->CreateChild(area);
  AddLabel(root, "textTitle", title);
  return root->CreateChild("Viewport")->CreateChild(content);
}

void RegisterRowTemplates() {
  auto rowBase = [](engine::Object& root) {
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    AddLabel(&root, std::string(BagPanel::kNameChild), engine::TextAnchor::MiddleLeft);
    AddLabel(&root, std::string(BagPanel::kCountChild), engine::TextAnchor::MiddleRight);
  };
  // rowBase is captured by copy because the builder is stored and can run after this function has
  // returned. FillRow recognises a book row by its group child, and finds both buttons beneath it.
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(BagPanel::kBookRow), [rowBase](engine::Object& root) {
    rowBase(root);
    engine::Object* group = root.CreateChild(std::string(BagPanel::kBookGroupChild));
    AddButton(group, std::string(BagPanel::kActionChild), std::string(BagPanel::kReadLabel), {.captionOnChild = true});
    AddButton(group, std::string(BagPanel::kSellChild), std::string(BagPanel::kSellLabel), {.captionOnChild = true});
  });
  // These two templates are built alike and differ only in name; the caption stays empty until
  // FillRow or sell mode writes it.
  for (std::string_view name : {BagPanel::kCarryRow, BagPanel::kPlainRow}) {
    engine::Resources::RegisterTemplate(PanelRows::TemplateName(name), [rowBase](engine::Object& root) {
      rowBase(root);
      AddButton(&root, std::string(BagPanel::kActionChild), "", {.captionOnChild = true});
    });
  }
}

template <class T>
T* ChildComponent(engine::Object* root, std::string_view path) {
  // A missing root, child or component comes back as null, so callers can look up parts that a
  // row's template lacks.
  engine::Object* child = root != nullptr ? root->Find(path) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void SetLabel(engine::Button* button, std::string_view label) {
  if (button == nullptr) return;
  if (engine::Text* text = button->Label()) text->text = std::string(label);
}

std::string LabelOf(const engine::Button* button) {
  const engine::Text* text = button != nullptr ? button->Label() : nullptr;
  return text != nullptr ? text->text : std::string();
}

void SetActive(engine::Button* button, bool shown) {
  if (button != nullptr) button->GetObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

std::string CountText(int count) { return std::string(BagPanel::kCountPrefix) + std::to_string(count); }

// Detached at once, so the container's positions no longer count it.
void DestroyRow(engine::Object* row) {
  if (row == nullptr) return;
  row->SetParent(nullptr);
  engine::Object::Destroy(row);
}

}  // namespace

// Registers the row templates ahead of use; FillRow also hands the same function to
// PanelRows::Make.
void BagPanel::RegisterTemplates() { RegisterRowTemplates(); }

// ---- The screen's tree ------------------------------------------------------------------

BagPanel* BagPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  // The root is made inactive before the component is added, since Awake works on bottomBtns and
  // czTextCount, which are filled further down.
  root->SetActive(false);
  auto* panel = root->AddComponent<BagPanel>();
  panel->czTextCount = AddLabel(root, "czTextCount");
  engine::Object* tabs = root->CreateChild("bottomBtns");
  for (int i = 0; i < kTabCount; ++i) {
    panel->bottomBtns[static_cast<size_t>(i)] =
        AddButton(tabs, "btnTab" + std::to_string(i), std::string(kTabCaptions[i]), {.background = "tab_bg"});
  }
  panel->czContentTr = AddListArea(root, "czScroll", "随身携带", "czContentTr");
  panel->byCotentTr = AddListArea(root, "byScroll", "备用物品", "byCotentTr");
  panel->scCotentTr = AddListArea(root, "scScroll", "材料", "scCotentTr");
  panel->wxCotentTr = AddListArea(root, "wxScroll", "秘籍", "wxCotentTr");
  panel->qtCotentTr = AddListArea(root, "qtScroll", "其他", "qtCotentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  // Just the carried list's area stays active here; the first SelectTab sets all five areas to fit
  // its tab.
  for (const auto& area : {panel->byCotentTr, panel->scCotentTr, panel->wxCotentTr, panel->qtCotentTr})
    ShowArea(area, false);
  return panel;
}

void BagPanel::Awake() {
  PanelBase::Awake();
  // Without this guard a second Awake would add another click handler to every tab button.
  if (bound_) return;
  bound_ = true;
  for (int i = 0; i < kTabCount; ++i) {
    engine::Button* tab = bottomBtns[static_cast<size_t>(i)].Get();
    if (tab == nullptr) continue;
    tab->onClick.Add([this, i] {
      // currentTab changes first, while selectedTabButton still names the old button; SelectTab
      // compares the two to spot a press on the tab already shown.
      currentTab = i;
      SelectTab(true);
    });
  }
  WriteCarriedCount();
}

// Points a clone's references at the clone's own objects. A new reference to something inside the
// panel must be added here too, or the copy would go on using the source's object.
void BagPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  gameCtl = map.Map(gameCtl);
  czContentTr = map.Map(czContentTr);
  byCotentTr = map.Map(byCotentTr);
  scCotentTr = map.Map(scCotentTr);
  wxCotentTr = map.Map(wxCotentTr);
  qtCotentTr = map.Map(qtCotentTr);
  czTextCount = map.Map(czTextCount);
  for (auto& tab : bottomBtns) tab = map.Map(tab);
  selectedTabButton = map.Map(selectedTabButton);
  // The tab handlers capture the panel they were made for, so the copy has to bind its own when
  // its Awake runs.
  bound_ = false;
}

// ---- Opening, closing -------------------------------------------------------------------

void BagPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Pack_Open && type != MsgCenter::Type::Pack_Sell) return;
  openType = type;
  Show();
  if (type == MsgCenter::Type::Pack_Open) {
    // Passing false makes SelectTab run in full even if the same tab was selected when the panel
    // was last open.
    SelectTab(false);
  } else {
    EnterSellMode();
  }
}

void BagPanel::OnDisable() {
  PanelBase::OnDisable();
  // Going with its scene: nothing left to save from here.
  if (GetObject() == nullptr || GetObject()->IsPendingDestroy()) return;
  // During a battle closing refreshes the battle's item buttons and doesn't save. bagChanged keeps
  // its value, so a change made in battle is saved by the next close outside one.
  if (BattleOn()) {
    BtlCtl* battle = Controller()->btlCtl.Get();
    if (battle->btlUIHandle) battle->btlUIHandle->RefreshItemButtons();
    return;
  }
  if (!bagChanged) return;
  // Cleared before the request, so closing again without a new change asks for no second save.
  bagChanged = false;
  if (GameCtl* ctl = Controller()) ctl->RequestSave();
}

// The panel's own gameCtl comes first, with gameCtlN as the fallback; the result can still be
// null, which callers have to test.
GameCtl* BagPanel::Controller() const { return gameCtl ? gameCtl.Get() : gameCtlN.Get(); }

std::shared_ptr<Bag> BagPanel::HeroBag() const {
  GameCtl* ctl = Controller();
  return ctl != nullptr ? ctl->GetHeroBag() : nullptr;
}

bool BagPanel::BattleOn() const {
  const GameCtl* ctl = Controller();
  return ctl != nullptr && ctl->BattleRunning();
}

bool BagPanel::BattleKeepsCarried() const {
  if (!BattleOn()) return false;
  // BattleOn is true only when there is a controller, so Controller() needs no null test here.
  const BtlCtl* battle = Controller()->btlCtl.Get();
  return battle->mInfo && battle->mInfo->kind == BtlInfo::Type::WeiBu;
}

void BagPanel::Tip(const std::string& text) const {
  GameCtl* ctl = Controller();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void BagPanel::WriteCarriedCount() {
  // Without a bag the count reads 0. With 3 carried and a cap of 10, the text is the head, 3, the
  // middle text, then 10.
  std::shared_ptr<Bag> bag = HeroBag();
  SetText(czTextCount, std::string(kCarriedCountHead) + std::to_string(bag ? bag->CountList3() : 0) +
                           std::string(kCarriedCountMiddle) + std::to_string(StaticTuning::bagListCap));
}

// ---- Tabs -------------------------------------------------------------------------------

void BagPanel::ShowArea(const engine::Ref<engine::Object>& container, bool shown) {
  // Takes the content object, not the area: two steps up the parents give the object to switch,
  // and a break in the chain leaves everything as it was.
  engine::Object* content = container.Get();
  engine::Object* viewport = content != nullptr ? content->Parent() : nullptr;
  engine::Object* area = viewport != nullptr ? viewport->Parent() : nullptr;
  if (area != nullptr) area->SetActive(shown);
}

void BagPanel::ShowAreas(int tab) {
  // Tab 0 is the one tab with two areas, carried and spare, so that a row can pass from one to the
  // other on the same screen.
  ShowArea(czContentTr, tab == 0);
  ShowArea(byCotentTr, tab == 0);
  ShowArea(scCotentTr, tab == 1);
  ShowArea(wxCotentTr, tab == 2);
  ShowArea(qtCotentTr, tab == 3);
}

template <class List>
void BagPanel::RebuildList(bool& mark, const List& list, engine::Object* container, std::string_view label,
                           bool newestFirst) {
  // An unmarked list keeps its rows as they stand. Code that changes a list without updating its
  // rows must therefore set the mark, or the screen goes on showing the old contents.
  if (!mark) return;
  mark = false;
  const int n = static_cast<int>(list.size());
  // p is the row position and the index runs backwards for newestFirst: with n = 3, rows 0, 1, 2
  // show items 2, 1, 0.
  for (int p = 0; p < n; ++p) FillRow(p, list[static_cast<size_t>(newestFirst ? n - 1 - p : p)], container, label);
  HideRowsFrom(container, n);
}

// Makes currentTab the visible tab: highlights its button, shows its areas and rebuilds its marked
// lists. Lists of other tabs keep their marks until their own tab is selected.
void BagPanel::SelectTab(bool fromTabButton) {
  // An index out of range falls back to tab 0 before it is used on bottomBtns.
  if (currentTab < 0 || currentTab >= kTabCount) currentTab = 0;
  engine::Button* tabButton = bottomBtns[static_cast<size_t>(currentTab)].Get();
  // Pressing the tab already shown ends here, before the click sound and any rebuild.
  if (fromTabButton && selectedTabButton && selectedTabButton.Get() == tabButton) return;
  GameSound::Click();
  // The old button loses its highlight before the new one gains it. On reopening both are the same
  // button, and the opposite order would leave it in the plain colour.
  if (engine::Button* previous = selectedTabButton.Get()) {
    if (auto* image = previous->GetObject()->GetComponent<engine::Image>()) image->color = kTabColor;
  }
  selectedTabButton = tabButton;
  if (tabButton != nullptr) {
    if (auto* image = tabButton->GetObject()->GetComponent<engine::Image>()) image->color = kSelectedTabColor;
  }
  ShowAreas(currentTab);
  std::shared_ptr<Bag> bag = HeroBag();
  // Without a bag the marks stay set, so the lists are still rebuilt once a bag is there.
  if (!bag) return;
  switch (currentTab) {
    case 0:
      RebuildList(bag->carriedChanged, bag->carriedItems, czContentTr.Get(), kSpareLabel, false);
      RebuildList(bag->spareChanged, bag->spareItems, byCotentTr.Get(), kCarryLabel, false);
      break;
    case 1:
      RebuildList(bag->consumablesChanged, bag->consumables, scCotentTr.Get(), kCarryLabel, true);
      break;
    case 2:
      RebuildList(bag->skillBooksChanged, bag->skillBooks, wxCotentTr.Get(), "", true);
      break;
    default:
      RebuildList(bag->otherChanged, bag->otherItems, qtCotentTr.Get(), kUseLabel, true);
      break;
  }
}

// Shows the area of tab 3 and rebuilds its list if marked, without a click sound and without
// touching currentTab or the highlighted button.
void BagPanel::RefreshOtherTab() {
  ShowAreas(3);
  std::shared_ptr<Bag> bag = HeroBag();
  if (bag) RebuildList(bag->otherChanged, bag->otherItems, qtCotentTr.Get(), kUseLabel, true);
}

void BagPanel::HideRowsFrom(engine::Object* container, int position) {
  if (container == nullptr) return;
  // Surplus rows are hidden, not destroyed, so FillRow can reuse them when the list grows. With 8
  // rows and 5 items, positions 5, 6 and 7 go dark; a negative position counts as 0.
  for (size_t i = static_cast<size_t>(position < 0 ? 0 : position); i < container->ChildCount(); ++i)
    container->Child(i)->SetActive(false);
}

// ---- Rows -------------------------------------------------------------------------------

void BagPanel::FillRow(int position, const std::shared_ptr<ItemData>& item, engine::Object* container,
                       std::string_view label) {
  // A null item leaves whatever row stands at this position unchanged.
  if (!item || container == nullptr) return;
  const auto book = std::dynamic_pointer_cast<SkillBookItem>(item);
  // The row at this position is reused if there is one. The template is chosen only for a new row,
  // so a container's items have to suit the rows it already holds.
  engine::Object* row = container->Child(static_cast<size_t>(position));
  if (row == nullptr) {
    const std::string_view name = book ? kBookRow : (item->carriable || item->isChest) ? kCarryRow : kPlainRow;
    row = PanelRows::Make(name, container, &RegisterRowTemplates);
    if (row == nullptr) return;
  }
  // A reused row keeps its BagRow, and the fields below are overwritten so that it stands for the
  // new item.
  auto* record = row->GetComponent<BagRow>();
  if (record == nullptr) record = row->AddComponent<BagRow>();
  record->panel = this;
  record->item = item;
  record->bag = HeroBag();
  // The row's structure, not the item, decides where its buttons are looked up: a book row has
  // them under the group child, other rows have one directly under the root.
  const bool grouped = row->Find(kBookGroupChild) != nullptr;
  const std::string group = std::string(kBookGroupChild) + "/";
  record->actionButton =
      ChildComponent<engine::Button>(row, grouped ? group + std::string(kActionChild) : std::string(kActionChild));
  record->sellButton = grouped ? ChildComponent<engine::Button>(row, group + std::string(kSellChild)) : nullptr;
  record->nameText = ChildComponent<engine::Text>(row, kNameChild);
  record->countText = ChildComponent<engine::Text>(row, kCountChild);
  // The row may have been hidden by HideRowsFrom after an earlier, longer list.
  row->SetActive(true);

  engine::Button* action = record->actionButton.Get();
  engine::Button* sell = record->sellButton.Get();
  // This is the general rule; the branches below override it for items with noUse and for books.
  SetActive(action, item->carriable || item->isChest);
  SetText(record->nameText, item->GetShownText());
  // Handlers hold a Ref and test it at the press, so they do nothing once the row record is gone.
  engine::Ref<BagRow> self = record;
  auto bind = [](engine::Button* button, auto fn) {
    if (button == nullptr) return;
    // Old handlers go first, because a reused row still has those of its previous fill and one
    // press would run both.
    button->onClick.RemoveAll();
    button->onClick.Add(fn);
  };
  // noUse is tested before the kind of item, so it hides the action button even for something
  // carriable, a chest or a book.
  if (item->noUse) {
    SetActive(action, false);
    if (action != nullptr) action->onClick.RemoveAll();
    SetText(record->countText, CountText(item->count));
  } else if (!book) {
    SetLabel(action, label);
    SetText(record->countText, CountText(item->count));
    bind(action, [self] {
      if (BagRow* r = self.Get()) r->OnAction();
    });
  } else {
    SetText(record->nameText, book->id);
    SetText(record->countText, CountText(book->count));
    // A fragment can't be read, so its read button is hidden; its sell button is bound all the
    // same.
    SetActive(action, !book->IsFragment());
    bind(action, [self] {
      if (BagRow* r = self.Get()) r->OnRead();
    });
    bind(sell, [self] {
      if (BagRow* r = self.Get()) r->OnSellBook();
    });
  }
  // A click on the row itself, outside its inner buttons, opens the description, whatever the kind
  // of item.
  bind(row->GetComponent<engine::Button>(), [self] {
    if (BagRow* r = self.Get()) r->ShowDesc();
  });
}

// Redraws a book's row from its current count after reading or selling. At 0 the row is destroyed,
// so a caller must not use the row afterwards.
void BagPanel::UpdateBookRow(engine::Object* row, const std::shared_ptr<SkillBookItem>& book) {
  if (row == nullptr || !book) return;
  if (book->count < 1) {
    DestroyRow(row);
    return;
  }
  if (auto* record = row->GetComponent<BagRow>()) {
    SetText(record->nameText, book->id);
    SetText(record->countText, CountText(book->count));
  }
}

void BagPanel::OpenSellDialog(engine::Object* row, const std::shared_ptr<ItemData>& item) {
  GameCtl* ctl = Controller();
  if (ctl == nullptr || !ctl->hdslLayout || !item) return;
  // The dialog's callback runs later, so it holds the row and the bag weakly and tests both. The
  // item is held by shared pointer, which keeps its count readable even after the bag has let it
  // go.
  engine::Ref<engine::Object> rowRef = row;
  std::weak_ptr<Bag> weakBag = HeroBag();
  ctl->hdslLayout->OpenSellDlg(item->count, std::string(kItemSaleKey) + std::to_string(item->GetSaleUnitPrice()),
                               [rowRef, weakBag, item](int n) {
                                 if (auto bag = weakBag.lock()) {
                                   // Other items have a list of their own, which RemoveCount leaves alone.
                                   if (item->isChest) {
                                     bag->RemoveCountList5(item, n);
                                   } else {
                                     bag->RemoveCount(item, n);
                                   }
                                 }
                                 engine::Object* shown = rowRef.Get();
                                 if (shown == nullptr) return;
                                 // Reads the count left after the removal: selling 3 of 5 rewrites
                                 // the row with 2, selling all 5 removes the row.
                                 if (item->count < 1) {
                                   DestroyRow(shown);
                                   return;
                                 }
                                 if (auto* record = shown->GetComponent<BagRow>()) {
                                   SetText(record->nameText, item->GetShownText());
                                   SetText(record->countText, CountText(item->count));
                                 }
                               });
}

// ---- Sell mode --------------------------------------------------------------------------

void BagPanel::LabelRowsForSale(engine::Object* container) {
  if (container == nullptr) return;
  // Goes through hidden rows as well, but switches on just the button and not the row, so surplus
  // rows stay out of sight.
  for (engine::Object* row : container->Children()) {
    auto* record = row->GetComponent<BagRow>();
    engine::Button* action = record != nullptr ? record->actionButton.Get() : nullptr;
    if (action == nullptr) continue;
    action->GetObject()->SetActive(true);
    // The label is what makes the press a sale: OnAction compares it with kSellLabel.
    SetLabel(action, kSellLabel);
    // A row without an action (the no-action flag) sells too.
    engine::Ref<BagRow> self = record;
    action->onClick.RemoveAll();
    action->onClick.Add([self] {
      if (BagRow* r = self.Get()) r->OnAction();
    });
  }
}

void BagPanel::EnterSellMode() {
  // The ordinary fill comes first, since a rebuild writes ordinary labels and would undo the sale
  // labels if it came after.
  SelectTab(false);
  std::shared_ptr<Bag> bag = HeroBag();
  switch (currentTab) {
    case 0:
      LabelRowsForSale(czContentTr.Get());
      LabelRowsForSale(byCotentTr.Get());
      // With the marks set again, the next SelectTab on this tab refills the rows and so brings
      // back their ordinary labels and handlers. The other cases do the same for their lists.
      if (bag) bag->carriedChanged = bag->spareChanged = true;
      break;
    case 1:
      // The rows of the tab on screen sell; book rows keep their read button and sell
      // through their own sell button, so tab 2 stays as it is.
      LabelRowsForSale(scCotentTr.Get());
      if (bag) bag->consumablesChanged = true;
      break;
    case 3:
      LabelRowsForSale(qtCotentTr.Get());
      if (bag) bag->otherChanged = true;
      break;
    default:
      break;
  }
}

// ---- A row's actions ---------------------------------------------------------------------

std::shared_ptr<SkillBookItem> BagRow::Book() const { return std::dynamic_pointer_cast<SkillBookItem>(item); }

void BagRow::ShowDesc() {
  GameSound::Click();
  BagPanel* screen = panel.Get();
  GameCtl* ctl = screen != nullptr ? screen->Controller() : nullptr;
  if (!item || ctl == nullptr || !ctl->tipLayout) return;
  // An item with an affix record opens the forging dialog if there is one; otherwise the plain tip
  // with name and description does.
  if (item->affixRecord && ctl->equipLayout) return ShowEquipInfo(*screen, *ctl);
  ctl->tipLayout->ShowTitledTip(item->GetShownText(), item->GetDesc(), true);
}

// Needs item and its affixRecord to be set; ShowDesc tests both before it goes this way.
std::string BagRow::EquipInfoText() const {
  return item->GetDesc() + "\n" + item->affixRecord->GetDescription(true, false);
}

void BagRow::ShowEquipInfo(BagPanel& screen, GameCtl& ctl) {
  engine::Ref<BagPanel> owner(&screen);
  // The forge handler shares ownership of the item, so it doesn't depend on the row, which may be
  // refilled with another item while the dialog is open.
  std::shared_ptr<ItemData> piece = item;
  GameCtl* c = &ctl;
  SelectDialog* dialog = ctl.equipLayout.Get();
  auto forge = [owner, piece, c, dialog] {
    // Tested at every press, because each forging can change dzCount; below 1 the press gives a
    // tip and nothing else.
    if (!piece->affixRecord || piece->affixRecord->dzCount < 1) {
      if (c->tipLayout) c->tipLayout->ShowTip(std::string(BagPanel::kNoForgesTip), true);
      return;
    }
    EquipAffixes::Forge(*piece, c);
    if (BagPanel* p = owner.Get()) p->bagChanged = true;
    // The open dialog doesn't follow the item by itself, so its text is put together again from
    // the forged piece.
    if (dialog != nullptr && dialog->textContent)
      dialog->textContent->text = piece->GetDesc() + "\n" + piece->affixRecord->GetDescription(true, false);
  };
  dialog->Open(item->GetShownText() + " " + item->affixRecord->GetGradeTitle(), EquipInfoText(), "", "", forge,
               [dialog] { dialog->Close(); });
}

// Runs what the action button's label says: sell, use, or, for other labels, a move between the
// carried items and the rest. A change to a label therefore changes behaviour too.
void BagRow::OnAction() {
  GameSound::Click();
  BagPanel* screen = panel.Get();
  engine::Object* row = GetObject();
  if (screen == nullptr || !item || row == nullptr) return;
  const std::string label = LabelOf(actionButton.Get());
  if (label == BagPanel::kSellLabel) {
    screen->OpenSellDialog(row, item);
    return;
  }
  if (label == BagPanel::kUseLabel) {
    // A chest opens; another item under this label does nothing.
    if (auto chest = std::dynamic_pointer_cast<ChestItem>(item)) chest->OpenChest(screen->Controller());
    return;
  }
  if (!bag) return;
  // The row's container tells the direction. A row under czContentTr is spared; one from the spare
  // or the materials list is carried. This has to be read before the row changes parent below.
  const bool carried = row->Parent() == screen->czContentTr.Get();
  const Bag::MoveRefusal refusal = carried ? bag->Spare(item, screen->BattleKeepsCarried()) : bag->Carry(item);
  // A refusal shows its tip and returns, leaving the row, its label and the carried count as they
  // were.
  switch (refusal) {
    case Bag::MoveRefusal::BattleKeepsCarried:
      screen->Tip(std::string(BagPanel::kBattleKeepsTip));
      return;
    case Bag::MoveRefusal::LastWeapon:
      screen->Tip(std::string(BagPanel::kLastWeaponTip));
      return;
    case Bag::MoveRefusal::CarriedFull:
      screen->Tip(std::string(BagPanel::kCarriedFullTip));
      return;
    case Bag::MoveRefusal::SecondArmour:
      screen->Tip(std::string(BagPanel::kOneArmourTip));
      return;
    case Bag::MoveRefusal::None:
      break;
  }
  screen->bagChanged = true;
  // The row itself changes lists, with no rebuild: a spared row goes under byCotentTr and gets the
  // carry label, so the next press takes it back.
  row->SetParent(carried ? screen->byCotentTr.Get() : screen->czContentTr.Get());
  SetLabel(actionButton.Get(), carried ? BagPanel::kCarryLabel : BagPanel::kSpareLabel);
  screen->WriteCarriedCount();
}

void BagRow::OnRead() {
  GameSound::Click();
  BagPanel* screen = panel.Get();
  GameCtl* ctl = screen != nullptr ? screen->Controller() : nullptr;
  const auto book = Book();
  const std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  if (!book || !hero || !ctl->playerData || !ctl->tipLayout) return;
  // The plan only picks the question or refusal to show. The reading itself happens in
  // ReadSkillBook, after the player confirms.
  const UnitData::BookReading plan = hero->PlanBookReading(book->id, ctl->playerData->GetLimitFromLeader());
  engine::Ref<BagRow> self = this;
  TipLayout& tips = *ctl->tipLayout;
  const OnBtnSelectDlg no = [] { return false; };
  switch (plan.kind) {
    case UnitData::BookReading::Kind::UseSkillPanel:
      screen->Tip(std::string(BagPanel::kUseSkillPanelTip));
      return;
    case UnitData::BookReading::Kind::TooManySkills:
      tips.ShowTitledTip(std::string(BagPanel::kTooManyTitle), std::string(BagPanel::kTooManyTip), true);
      return;
    case UnitData::BookReading::Kind::Raise: {
      // Copied out because plan is a local that is gone when the confirmation runs.
      const bool atTop = plan.atTop;
      tips.ShowConfirm(
          std::string(BagPanel::kRaiseQuestion),
          [self, atTop] {
            // Everything is looked up afresh and tested, since the row, panel or hero may have
            // changed while the question was open.
            BagRow* r = self.Get();
            BagPanel* p = r != nullptr ? r->panel.Get() : nullptr;
            GameCtl* c = p != nullptr ? p->Controller() : nullptr;
            const auto b = r != nullptr ? r->Book() : nullptr;
            if (c == nullptr || !b || !c->playerData || !c->GetPlayerUnit()) return false;
            // A result other than Raised ends here, with no tip, no save mark and no redrawn row.
            if (c->GetPlayerUnit()->ReadSkillBook(b->id, *c->playerData) != UnitData::BookResult::Raised) return false;
            p->bagChanged = true;
            p->Tip(b->id + std::string(BagPanel::kRaisedTip) + (atTop ? std::string(BagPanel::kTopLevelSuffix) : ""));
            // Comes last because it may destroy the row that r belongs to.
            p->UpdateBookRow(r->GetObject(), b);
            return false;
          },
          no, false);
      return;
    }
    case UnitData::BookReading::Kind::LearnFree:
      tips.ShowConfirm(
          Utils::FormatPlaces(BagPanel::kLearnZyQuestion, {book->id}),
          [self] {
            if (BagRow* r = self.Get()) r->Learn();
            return false;
          },
          no, false);
      return;
    // Differs from the free case just in the question, which names the cost; both lead to Learn,
    // where ReadSkillBook gives the final result.
    case UnitData::BookReading::Kind::LearnPaid:
      tips.ShowConfirm(
          Utils::FormatPlaces(BagPanel::kLearnQuestion, {book->id, std::to_string(plan.cost)}),
          [self] {
            if (BagRow* r = self.Get()) r->Learn();
            return false;
          },
          no, false);
      return;
  }
}

// Runs after the confirmation and repeats OnRead's tests, as the state may have changed since. A
// refusal leaves the row and bagChanged alone; a learned book marks the bag for saving and redraws
// or removes its row.
void BagRow::Learn() {
  BagPanel* screen = panel.Get();
  GameCtl* ctl = screen != nullptr ? screen->Controller() : nullptr;
  const auto book = Book();
  const std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  if (!book || !hero || !ctl->playerData) return;
  switch (hero->ReadSkillBook(book->id, *ctl->playerData)) {
    case UnitData::BookResult::TooManySkills:
      if (ctl->tipLayout)
        ctl->tipLayout->ShowTitledTip(std::string(BagPanel::kTooManyTitle), std::string(BagPanel::kTooManyTip), true);
      return;
    case UnitData::BookResult::CurrencyShort:
      screen->Tip(std::string(BagPanel::kCurrencyShortTip));
      return;
    case UnitData::BookResult::Learned:
      screen->bagChanged = true;
      screen->Tip(std::string(BagPanel::kLearnedTip) + book->id);
      screen->UpdateBookRow(GetObject(), book);
      return;
    default:
      return;
  }
}

void BagRow::OnSellBook() {
  GameSound::Click();
  BagPanel* screen = panel.Get();
  GameCtl* ctl = screen != nullptr ? screen->Controller() : nullptr;
  const auto book = Book();
  if (!book || ctl == nullptr || !ctl->hdslLayout) return;
  engine::Ref<BagRow> self = this;
  ctl->hdslLayout->OpenSellDlg(book->count, std::string(BagPanel::kBookSaleKey) + std::to_string(book->GetSalePrice()),
                               [self, book](int n) {
                                 BagRow* r = self.Get();
                                 if (r == nullptr) return;
                                 if (r->bag) r->bag->TakeSkillBook(book->id, n);
                                 if (BagPanel* p = r->panel.Get()) p->UpdateBookRow(r->GetObject(), book);
                               });
}

}  // namespace game
