/*
 * Draws a set of shop offers at each opening and sells them row by row. The message handler shows
 * the panel, then BuildOffers clears the old rows, picks ids from the pool and puts an item and
 * its price in an OfferRow on each new row. From then on the row's buttons drive everything, with
 * Buy and ShowDesc reaching the team and the tips through the panel's gameCtl.
 */
#include "panels/BlackMarketPanel.h"

#include "core/GameCtl2.h"
#include "core/GameSound.h"
#include "core/PanelRows.h"
#include "core/SceneBuild.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/Team.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "items/ItemDb.h"

namespace game {

namespace {

// Positions 12 and 13, 14 and 16, 15 and 20 hold the same id.
constexpr std::array<std::string_view, BlackMarketPanel::kPoolSize> kPool = {
    ItemIds::Cons(20),  ItemIds::Cons(22),  ItemIds::Cons(26),  ItemIds::Cons(27),  ItemIds::Cons(31),
    ItemIds::Cons(32),  ItemIds::Cons(40),  ItemIds::Cons(41),  ItemIds::Cons(48),  ItemIds::Cons(57),
    ItemIds::Equip(3),  ItemIds::Equip(10), ItemIds::Chest(11), ItemIds::Chest(11), ItemIds::Chest(13),
    ItemIds::Chest(15), ItemIds::Chest(13), ItemIds::Equip(18), ItemIds::Equip(27), ItemIds::Equip(51),
    ItemIds::Chest(15), ItemIds::Chest(17), ItemIds::Chest(19), ItemIds::Equip(73), ItemIds::Equip(74),
    ItemIds::Chest(5)};

}  // namespace

const std::array<std::string_view, BlackMarketPanel::kPoolSize>& BlackMarketPanel::OfferPool() { return kPool; }

void BlackMarketPanel::RegisterTemplates() {
  engine::Resources::RegisterTemplate(PanelRows::TemplateName(kRowTemplate), [](engine::Object& row) {
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::Button>();
    AddLabel(&row, std::string(kNameChild), engine::TextAnchor::MiddleLeft);
    AddButton(&row, std::string(kBuyChild), "", {.captionOnChild = true});
  });
}

BlackMarketPanel* BlackMarketPanel::Build(engine::Object* parent, const std::string& name) {
  engine::BuildScope scope;
  engine::Object* root = engine::Object::Create(name, parent);
  root->SetActive(false);
  auto* panel = root->AddComponent<BlackMarketPanel>();
  AddLabel(root, "textTitle", "黑市");
  panel->contentTr = root->CreateChild("contentTr");
  panel->btnClose = AddButton(root, "btnClose", "关闭");
  return panel;
}

void BlackMarketPanel::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  contentTr = map.Map(contentTr);
}

void BlackMarketPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::HeiShi_Open) return;
  openType = type;
  Show();
  BuildOffers();
}

// The offers are drawn independently, so one id can stand in several rows at different prices. An
// id for which no item can be created is skipped, and the list is then shorter than kOfferCount.
void BlackMarketPanel::BuildOffers() {
  engine::Object* content = contentTr.Get();
  if (content == nullptr) return;
  Utils::DestroyChildren(content);
  auto& rng = engine::Random::Global();
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (int i = 0; i < kOfferCount; ++i) {
    const std::string id(kPool[static_cast<size_t>(rng.Next(0, kPoolSize))]);
    std::shared_ptr<ItemData> item = db.CreateItem(id);
    if (!item) continue;
    engine::Object* row = PanelRows::Make(kRowTemplate, content, &RegisterTemplates);
    if (row == nullptr) continue;
    // The drawn price replaces the value in the offered item, and the same number goes to the
    // record and the button, so Buy charges what is shown.
    item->SetStoredInt10(DrawPrice(item->GetStoredInt10()));
    auto* offer = row->AddComponent<OfferRow>();
    offer->panel = this;
    offer->item = item;
    offer->price = item->GetStoredInt10();
    if (engine::Object* name = row->Find(kNameChild)) name->GetComponent<engine::Text>()->text = item->id;
    // The handlers hold a Ref to the record and not a bare pointer, so a click that finds it gone
    // does nothing.
    engine::Ref<OfferRow> self = offer;
    if (engine::Object* buyObj = row->Find(kBuyChild)) {
      auto* buy = buyObj->GetComponent<engine::Button>();
      if (engine::Text* label = buy->Label()) label->text = std::string(kPriceHead) + std::to_string(offer->price);
      buy->onClick.Add([self] {
        if (OfferRow* r = self.Get()) r->Buy();
      });
    }
    row->GetComponent<engine::Button>()->onClick.Add([self] {
      if (OfferRow* r = self.Get()) r->ShowDesc();
    });
  }
}

// Next excludes its upper bound, hence the + 1: a value of 10 calls Next(10, 41) and gives 10 to
// 40. Zero and negative values come back unchanged, which keeps a negative one from making a
// reversed range.
int BlackMarketPanel::DrawPrice(int value) {
  if (value <= 0) return value;
  return engine::Random::Global().Next(value, kPriceFactor * value + 1);
}

void BlackMarketPanel::Tip(const std::string& text) const {
  if (gameCtl && gameCtl->tipLayout) gameCtl->tipLayout->ShowTitledTip(std::nullopt, text, true);
}

void OfferRow::ShowDesc() const {
  GameSound::Click();
  BlackMarketPanel* market = panel.Get();
  if (market == nullptr || !item || !market->gameCtl || !market->gameCtl->tipLayout) return;
  market->gameCtl->tipLayout->ShowTitledTip(item->id, item->GetDesc(), true);
}

// The order makes a failed purchase cost nothing: the gold is compared, the new item is created,
// and only then is the gold taken and the item added. Gold equal to the price is enough. Hiding
// the row is what limits the offer to one sale.
void OfferRow::Buy() {
  GameSound::Click();
  BlackMarketPanel* market = panel.Get();
  std::shared_ptr<Team> team = market != nullptr && market->gameCtl ? market->gameCtl->GetTeam() : nullptr;
  if (!team || !item) return;
  if (team->GetNumberText10() < price) {
    market->Tip(std::string(BlackMarketPanel::kGoldShortTip));
    return;
  }
  std::shared_ptr<ItemData> fresh = ItemDb::GetInstanceItemDb().CreateItem(item->id);
  if (!fresh) return;
  team->AddGold(-price);
  team->GetBag().AddItemToBag(fresh, 1);
  GetObject()->SetActive(false);
  market->Tip(std::string(BlackMarketPanel::kBoughtTip) + item->id);
}

}  // namespace game
