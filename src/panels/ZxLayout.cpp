/*
 * Shares out a fixed number of picks over a list of item ids and puts the result into the hero's
 * bag. OpenSelectList resets the state and copies the hidden template into one row per id; the row
 * buttons then move single picks between picksLeft and the id's entry in counts, so the two
 * together always add up to the total. Confirm gives out nothing until picksLeft is used up, then
 * fills the bag, hides the list and calls back.
 */
#include "panels/ZxLayout.h"

#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/ItemDb.h"

namespace game {

ZxLayout* ZxLayout::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<ZxLayout>();
  engine::Object* item = root->CreateChild("zxItem");
  item->AddComponent<engine::Button>();
  AddLabel(item, std::string(kNameChild));
  AddButton(item, std::string(kMinusChild), "－");
  AddLabel(item, std::string(kCountChild));
  AddButton(item, std::string(kPlusChild), "＋");
  // The template stays hidden; OpenSelectList switches on each copy it makes.
  item->SetActive(false);
  panel->zxItem = item;
  panel->contentTr = root->CreateChild("contentTr");
  panel->textSX = AddLabel(root, "textSX");
  panel->btnSlt = AddButton(root, "btnSlt", "确定");
  return panel;
}

void ZxLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  zxItem = map.Map(zxItem);
  contentTr = map.Map(contentTr);
  textSX = map.Map(textSX);
  btnSlt = map.Map(btnSlt);
  // The confirm handler captures the panel it was added for, so this object has to bind its own.
  confirmBound_ = false;
}

void ZxLayout::Awake() {
  PanelBase::Awake();
  // Without a confirm button the flag stays false, so a later call can still bind one.
  if (confirmBound_ || !btnSlt) return;
  confirmBound_ = true;
  btnSlt->onClick.Add([this] {
    GameSound::Click();
    Confirm();
  });
}

void ZxLayout::Tip(const std::string& text) const {
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

// Looks the id up without inserting it: an id that is not in the list counts as 0.
int ZxLayout::CountOf(const std::string& id) const {
  const auto it = counts.find(id);
  return it == counts.end() ? 0 : it->second;
}

void ZxLayout::OpenSelectList(const std::vector<std::string>& ids, int total, XZCallBack callback) {
  onDone = std::move(callback);
  Show();
  counts.clear();
  ids_ = ids;
  picksLeft = total;
  // Rows of an earlier list go first, since each opening builds its own.
  Utils::DestroyChildren(contentTr.Get());
  engine::Object* content = contentTr.Get();
  engine::Object* item = zxItem.Get();
  engine::Ref<ZxLayout> self = this;
  for (const std::string& id : ids) {
    // Set before the row is made, so the id has its count even when there is no template or row
    // parent.
    counts[id] = 0;
    if (content == nullptr || item == nullptr) continue;
    engine::Object* row = engine::Object::Instantiate(item, content);
    row->SetActive(true);
    row->SetLocalScale({1, 1, 0});
    if (engine::Object* name = row->Find(kNameChild)) name->GetComponent<engine::Text>()->text = id;
    if (engine::Object* count = row->Find(kCountChild))
      count->GetComponent<engine::Text>()->text = std::string(kInitialCount);
    // The handlers keep Refs to the row and the panel and resolve them at the click. A row that is
    // gone comes out as null, which ShowCount accepts.
    engine::Ref<engine::Object> rowRef = row;
    auto bind = [](engine::Object* o, std::function<void()> action) {
      if (auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr) {
        b->onClick.Add([action = std::move(action)] {
          GameSound::Click();
          action();
        });
      }
    };
    bind(row->Find(kMinusChild), [self, id, rowRef] {
      if (ZxLayout* zx = self.Get()) zx->RemovePick(id, rowRef.Get());
    });
    bind(row->Find(kPlusChild), [self, id, rowRef] {
      if (ZxLayout* zx = self.Get()) zx->AddPick(id, rowRef.Get());
    });
    // The row is a button itself: a click on it shows the item's description and leaves the picks
    // alone.
    bind(row, [self, id] {
      if (ZxLayout* zx = self.Get()) zx->ShowItemDesc(id);
    });
  }
  ShowPicksLeft();
}

void ZxLayout::ShowCount(engine::Object* row, int count) const {
  engine::Object* o = row != nullptr ? row->Find(kCountChild) : nullptr;
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr)
    t->text = std::string(kCountLead) + std::to_string(count);
}

void ZxLayout::AddPick(const std::string& id, engine::Object* row) {
  // With a total of 3, two picks on one item and one on another bring picksLeft to 0; a fourth is
  // refused here before anything changes.
  if (picksLeft <= 0) return Tip(std::string(kNoPickTip));
  picksLeft -= 1;
  const int count = ++counts[id];
  ShowCount(row, count);
  ShowPicksLeft();
}

void ZxLayout::RemovePick(const std::string& id, engine::Object* row) {
  const auto it = counts.find(id);
  // Stopping at 0 keeps counts from going negative and picksLeft from rising above the total.
  if (it == counts.end() || it->second == 0) return;
  it->second -= 1;
  picksLeft += 1;
  ShowCount(row, it->second);
  ShowPicksLeft();
}

void ZxLayout::ShowItemDesc(const std::string& id) const {
  // An item is created only to read its description; if none comes back, no tip is shown.
  const std::shared_ptr<ItemData> item = ItemDb::GetInstanceItemDb().CreateItem(id);
  if (item) Tip(item->GetDesc());
}

void ZxLayout::ShowPicksLeft() {
  if (textSX) textSX->text = std::string(kPicksLead) + std::to_string(picksLeft);
}

void ZxLayout::Confirm() {
  // Every pick has to be placed: with 2 left the tip reads "还有2次未选" and the list stays open.
  if (picksLeft >= 1) return Tip(std::string(kLeftLead) + std::to_string(picksLeft) + std::string(kLeftTail));
  GameCtl* ctl = gameCtlN.Get();
  std::shared_ptr<Bag> bag = ctl != nullptr ? ctl->GetHeroBag() : nullptr;
  // Walks ids_ rather than counts, so the items arrive in the order the caller listed them and not
  // sorted by id.
  for (const std::string& id : ids_) {
    const int count = CountOf(id);
    if (count >= 1 && bag) bag->AddItemWithTip(ctl, id, count);
  }
  // Hidden before the callback runs; the other way round, a list opened by the callback would be
  // hidden at once.
  Hide();
  // The callback may open the list again: it runs last, on a copy.
  XZCallBack done = onDone;
  if (done) done();
}

}  // namespace game
