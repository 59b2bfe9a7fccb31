/*
 * Lists the entries of an exchange desk as rows and carries out the clicks on them. BuildRows
 * parses the entry texts, makes a row object for each and binds its buttons; a click then goes
 * through the row to ExchangeShop, which works on the player's data, and the outcome comes back as
 * a tip. A completed exchange marks the panel as changed, and OnDisable turns that mark into a
 * save request when no battle is running.
 */
#include "items/ExchangePanelBase.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/ItemDb.h"
#include "items/ShopTemplates.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"

namespace game {

namespace {

// Does nothing when the row, the named child or its Text is missing, so a template may lack a
// label.
void SetLabel(engine::Object* row, std::string_view child, const std::string& value) {
  if (row == nullptr) return;
  if (engine::Object* obj = row->Find(child)) {
    if (auto* label = obj->GetComponent<engine::Text>()) label->text = value;
  }
}

}  // namespace

// ---- Row ----

void ExchangeRow::Exchange() {
  GameSound::Click();
  ExchangePanelBase* shop = panel.Get();
  PlayerData* player = shop != nullptr ? shop->Player() : nullptr;
  if (player == nullptr) return;
  switch (ExchangeShop::Exchange(*player, shop->GetDesk(), entry)) {
    case ExchangeShop::Outcome::AtStatLimit:
      shop->Tip(std::string(ExchangePanelBase::kStatLimitTip));
      return;
    case ExchangeShop::Outcome::SoldOut:
      shop->Tip(std::string(ExchangePanelBase::kSoldOutTip));
      return;
    case ExchangeShop::Outcome::ShortOfCurrency:
      shop->Tip(shop->ShortTip());
      return;
    case ExchangeShop::Outcome::Done:
      break;
  }
  // Reached only after Done; the refusals have returned, so they never cause a save.
  shop->changed = true;
  shop->Tip(entry.key == ExchangeShop::kBundleKey
                ? std::string(ExchangePanelBase::kBundleTip)
                : entry.key + std::string(ExchangePanelBase::kGotJoin) + std::to_string(entry.amount));
  // Only this row's stock and the shared currency line are redrawn; the other rows keep their
  // labels.
  RefreshStock();
  shop->RefreshCurrency();
}

void ExchangeRow::ShowInfo() const {
  GameSound::Click();
  ExchangePanelBase* shop = panel.Get();
  if (shop == nullptr) return;
  if (entry.key == ExchangeShop::kBundleKey) return shop->Tip(std::string(ExchangePanelBase::kBundleInfo));
  if (entry.key == ItemIds::Chest(21)) return shop->Tip(std::string(ExchangePanelBase::kChestInfo));
  if (shop->GetDesk() == ExchangeShop::Desk::First &&
      (entry.key == ItemDb::Book(253) || entry.key == ItemDb::Book(251))) {
    // When no skill can be made from the entry's key, control falls through to the plain tip of
    // name and amount.
    if (auto skill = SkillFactory::CreateSkillByText(entry.key, 1))
      return shop->TitledTip(entry.key, skill->GetDescription());
  }
  shop->Tip(entry.key + std::string(ExchangePanelBase::kNameJoin) + std::to_string(entry.amount));
}

void ExchangeRow::RefreshStock() const {
  ExchangePanelBase* shop = panel.Get();
  const PlayerData* player = shop != nullptr ? shop->Player() : nullptr;
  if (player == nullptr) return;
  SetLabel(rowObject.Get(), ShopTemplates::kStockLabel,
           std::string(ExchangePanelBase::kStockPrefix) + std::to_string(ExchangeShop::StockOf(*player, entry)));
}

// ---- Panel ----

std::vector<std::string>& ExchangePanelBase::EntryList() {
  // The entries are fetched once and then kept; while the list is empty, each call asks for them
  // again.
  if (entries.empty()) entries = ExchangeShop::Entries(GetDesk());
  return entries;
}

PlayerData* ExchangePanelBase::Player() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

void ExchangePanelBase::ResetStock() {
  if (PlayerData* player = Player()) ExchangeShop::ResetStock(*player, EntryList());
}

void ExchangePanelBase::RefreshCurrency() {
  const PlayerData* player = Player();
  if (text && player != nullptr)
    text->text = CurrencyPrefix() + std::to_string(ExchangeShop::Currency(*player, GetDesk()));
}

void ExchangePanelBase::BuildRows() {
  RefreshCurrency();
  // Comes before the rows are made, because each row prints its stock as it is built.
  ResetStock();
  Utils::DestroyChildren(contentTr.Get());
  // Drops the old rows together with their objects; a handler that still refers to one finds
  // nothing to lock.
  rows.clear();
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  for (const std::string& line : EntryList()) {
    auto entry = ExchangeEntry::Parse(line);
    // An entry text that does not parse gets no row, and the rest still appear.
    if (!entry) continue;
    engine::Object* obj = ShopTemplates::Make(ShopTemplates::kExchangeRow, content);
    if (obj == nullptr) continue;
    auto row = std::make_shared<ExchangeRow>();
    row->entry = *entry;
    row->rowObject = obj;
    row->panel = this;
    // This list keeps the row alive. The handlers below hold only weak pointers, so without it the
    // row would be gone after this pass and its buttons would do nothing.
    rows.push_back(row);
    SetLabel(obj, ShopTemplates::kNameLabel, entry->key + std::string(kNameJoin) + std::to_string(entry->amount));
    row->RefreshStock();
    std::weak_ptr<ExchangeRow> weak = row;
    if (engine::Object* b = obj->Find(ShopTemplates::kExchangeButton)) {
      if (auto* button = b->GetComponent<engine::Button>()) {
        if (engine::Text* label = button->Label())
          label->text = std::string(kExchangeCaption) + std::to_string(entry->price);
        button->onClick.Add([weak] {
          if (auto r = weak.lock()) r->Exchange();
        });
      }
    }
    // The row object can be a button itself: tapping it shows the information, while the inner
    // button exchanges.
    if (auto* tap = obj->GetComponent<engine::Button>()) {
      tap->onClick.Add([weak] {
        if (auto r = weak.lock()) r->ShowInfo();
      });
    }
  }
}

void ExchangePanelBase::Tip(const std::string& message) const {
  // Without a controller or a tip layout the message is dropped.
  if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(message, true);
}

void ExchangePanelBase::TitledTip(const std::string& title, const std::string& message) const {
  if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout)
    ctl->tipLayout->ShowTitledTip(title, message, true);
}

void ExchangePanelBase::OnDisable() {
  PanelBase::OnDisable();
  GameCtl* ctl = gameCtlN.Get();
  if (ctl == nullptr) return;
  const bool battleShown = ctl->BattleRunning();
  // While a battle is shown the exchange is saved at a later hiding.
  if (battleShown || !changed) return;
  // Cleared with the request, so hiding the panel again without a new exchange asks for no second
  // save. The return above leaves the mark set during a battle.
  changed = false;
  ctl->RequestSave();
}

void ExchangePanelBase::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // Redirects the two references through the clone map, so that a cloned panel works on its own
  // objects.
  contentTr = map.Map(contentTr);
  text = map.Map(text);
}

}  // namespace game
