/*
 * Fills the shop panel from a posted stock list and carries a tap on a row through to the
 * purchase. Opening the panel throws away the old rows and builds new ones, each with its own
 * random markup. A buy tap opens the quantity dialog with the row's price, and the dialog's
 * confirmation leads to Buy, which makes a fresh item, puts it in the bag and hides the row. Rows
 * reach the tips, the dialog and the bag through the panel, which picks the controller of the
 * current mode.
 */
#include "items/ShopLayout.h"

#include <cmath>

#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/HdslLayout.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/ResourceKeys.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/EquipAffixes.h"
#include "items/ItemDb.h"
#include "items/ShopTemplates.h"

namespace game {

namespace {
// The shops' currency: resource 1, priced per piece.
std::string CostText(int price) { return std::string(ResourceKeys::kYl) + "_" + std::to_string(price); }
}  // namespace

// ---- Row ----

int ShopRow::RaisedPrice(int price, double factor) {
  // The factor is at least 1.0 when it comes from DrawFactor, so a price is not lowered; 101 at
  // 1.5 is 151.5 and becomes 151.
  return static_cast<int>(std::trunc(static_cast<double>(price) * factor));
}

double ShopRow::DrawFactor() {
  constexpr int kSteps = 1000000;
  // The upper bound of RandomInt is left out of the draw, hence the + 1: a draw of 0 gives 1.0,
  // 500000 gives 1.5 and 1000000 gives 2.0.
  return 1.0 + static_cast<double>(Utils::RandomInt(0, kSteps + 1)) / kSteps;
}

void ShopRow::ShowInfo() const {
  GameSound::Click();
  ShopLayout* shop = panel.Get();
  if (!item || shop == nullptr) return;
  if (TipLayout* tips = shop->Tips())
    tips->ShowTitledTip(item->id, item->GetDesc() + std::string(ShopLayout::kInfoSuffix), true);
}

void ShopRow::AskQuantity() {
  GameSound::Click();
  ShopLayout* shop = panel.Get();
  if (!item || shop == nullptr) return;
  HdslLayout* dialog = shop->QuantityDialog();
  if (dialog == nullptr) return;
  // The row may be gone by the time the dialog confirms.
  std::weak_ptr<ShopRow> self = weak_from_this();
  dialog->OpenQuantityDlg(1, "", CostText(item->GetStoredInt10()), [self](int n) {
    if (auto row = self.lock()) row->Buy(n);
  });
}

void ShopRow::Buy(int count) {
  ShopLayout* shop = panel.Get();
  if (!item || shop == nullptr) return;
  // The bag gets a record made anew from the id, not the row's own item, whose stored price
  // carries the markup of this opening.
  auto bought = ItemDb::GetInstanceItemDb().CreateItem(item->id);
  if (!bought) return;
  bought->shownName = item->id;
  const bool second = shop->SecondMode();
  // A main-mode purchase is an ordinary item: special items' keys belong to the run and a
  // restart of the second mode deletes them.
  if (second) RunState::GetInstanceRun().RegisterSpecialItem(bought);
  if (Bag* bag = shop->TargetBag()) {
    // The main mode's equipment comes with affixes of its own, each piece its own roll.
    if (!second && EquipAffixes::Takes(*bought)) {
      EquipAffixes::AddRolled(*bag, item->id, count, EquipAffixes::SeedFor(item->id, *bag));
    } else {
      bag->AddItemToBag(bought, count);
    }
  }
  if (TipLayout* tips = shop->Tips())
    tips->ShowTip(Utils::FormatPlaces(ShopLayout::kBoughtFormat, {std::to_string(count), item->id}), true);
  // Hiding the row is what limits it to one sale; the ShopRow itself stays in the panel's list
  // until the next BuildRows.
  if (engine::Object* obj = rowObject.Get()) obj->SetActive(false);
  if (second) RunState::GetInstanceRun().FlushPendingPrefs();
}

// ---- Panel ----

void ShopLayout::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  if (type != MsgCenter::Type::Shop_Open) return;
  Show();
  const auto* ids = PayloadAs<std::vector<std::string>>(payload);
  // A payload that yields no list still rebuilds, so the rows of the last opening do not linger.
  BuildRows(ids != nullptr ? *ids : std::vector<std::string>{});
}

void ShopLayout::BuildRows(const std::vector<std::string>& ids) {
  engine::Object* content = contentTr.Get();
  Utils::DestroyChildren(content);
  // This list holds the owning pointers. Once it is cleared, the weak pointers kept by old buttons
  // or a dialog still open no longer lock, and a late confirmation buys nothing.
  rows.clear();
  if (ids.empty() || content == nullptr) return;
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (const std::string& id : ids) {
    auto item = db.CreateItem(id);
    // An id no catalogue makes gets no row; the others still show.
    if (!item) continue;
    engine::Object* obj = ShopTemplates::Make(ShopTemplates::kShopRow, content);
    if (obj == nullptr) continue;
    const int price = ShopRow::RaisedPrice(item->GetStoredInt10(), ShopRow::DrawFactor());
    // Written back to the item because AskQuantity reads the price from there; otherwise the
    // dialog would quote the price without the markup shown on the button.
    item->SetStoredInt10(price);
    auto row = std::make_shared<ShopRow>();
    row->item = item;
    row->rowObject = obj;
    row->panel = this;
    rows.push_back(row);
    std::weak_ptr<ShopRow> weak = row;
    if (auto* name = obj->Find(ShopTemplates::kNameLabel)) {
      if (auto* text = name->GetComponent<engine::Text>()) text->text = item->GetShownText();
    }
    if (auto* buyObj = obj->Find(ShopTemplates::kBuyButton)) {
      if (auto* buy = buyObj->GetComponent<engine::Button>()) {
        if (engine::Text* label = buy->Label()) label->text = std::string(ResourceKeys::kYl) + std::to_string(price);
        buy->onClick.Add([weak] {
          if (auto r = weak.lock()) r->AskQuantity();
        });
      }
    }
    if (auto* tap = obj->GetComponent<engine::Button>()) {
      tap->onClick.Add([weak] {
        if (auto r = weak.lock()) r->ShowInfo();
      });
    }
  }
}

void ShopLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

// A set gameCtl is the sole mark of the second mode. The getters below test it first as well, so
// it wins if both controllers are set.
bool ShopLayout::SecondMode() const { return gameCtl.Get() != nullptr; }

TipLayout* ShopLayout::Tips() const {
  if (GameCtl2* c = gameCtl.Get()) return c->tipLayout.Get();
  if (GameCtl* c = gameCtlN.Get()) return c->tipLayout.Get();
  return nullptr;
}

HdslLayout* ShopLayout::QuantityDialog() const {
  if (GameCtl2* c = gameCtl.Get()) return c->hdslLayout.Get();
  if (GameCtl* c = gameCtlN.Get()) return c->hdslLayout.Get();
  return nullptr;
}

// The pointer is borrowed from the team or the hero, so use it at once and do not keep it. Null
// means there is nowhere to put a purchase.
Bag* ShopLayout::TargetBag() const {
  if (GameCtl2* c = gameCtl.Get()) {
    auto team = c->GetTeam();
    return team ? &team->GetBag() : nullptr;
  }
  if (GameCtl* c = gameCtlN.Get()) return c->GetHeroBag().get();
  return nullptr;
}

}  // namespace game
