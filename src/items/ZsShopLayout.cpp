/*
 * Runs the tabbed shop, where an item costs a price in resource 1 plus the parts named in its
 * recipe. A tab's caption is the category key: clicking it moves the highlight and has
 * ShowCategory rebuild the rows, with prices that fall as a counter of the player rises. Buy tests
 * the whole cost before it takes anything, then counts goal progress and adds the item to the
 * hero's bag. Testing, taking and the source list all read the recipe through ParseCost, so they
 * agree on its parts.
 */
#include "items/ZsShopLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BtlCtl.h"
#include "battle/BtlUIHandle.h"
#include "core/GameCtl.h"
#include "core/GameSound.h"
#include "core/GoalProgress.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/ShopIds.h"
#include "items/ShopTemplates.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game {

namespace {

constexpr std::string_view kCostHead = "需：";
constexpr std::string_view kCostJoin = "、";
constexpr std::string_view kPriceHead = "  价：";
constexpr std::string_view kPriceTail = "银两";

// One entry of a recipe. The name is either the key of a player resource or the id of an item in
// the bag; IsShopResource tells which.
struct Part {
  std::string name;
  int count;
};

// "name×count" parts joined by "+"; a part without a whole count is passed over.
std::vector<Part> ParseCost(const std::string& spec) {
  std::vector<Part> parts;
  size_t start = 0;
  // An empty text gives no parts. At the last part the end is the text's size, so start steps
  // beyond it and the loop stops.
  while (start <= spec.size() && !spec.empty()) {
    size_t end = spec.find(ItemData::kRecipeEntrySeparator, start);
    if (end == std::string::npos) end = spec.size();
    const std::string part = spec.substr(start, end - start);
    const size_t at = part.find(ItemData::kRecipeCountSeparator);
    if (at != std::string::npos) {
      try {
        // The separators are skipped by their size in bytes, since a sign such as × takes more
        // than one byte in UTF-8. For "A×2" the name is "A" and the count 2.
        parts.push_back(
            {part.substr(0, at), Utils::ParseIntText(part.substr(at + ItemData::kRecipeCountSeparator.size()))});
      } catch (const InvalidValueError&) {
      }
    }
    start = end + ItemData::kRecipeEntrySeparator.size();
  }
  return parts;
}

// Empty pieces are kept: "a||b" gives "a", "" and "b", and a text without the separator comes back
// whole.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Any name but the other three gets the tip of resource 1, so ask only for names that
// IsShopResource accepts.
std::string_view ShortTipOf(std::string_view resource) {
  if (resource == ResourceKeys::kYc) return ZsShopLayout::kYcShortTip;
  if (resource == ResourceKeys::kSw) return ZsShopLayout::kSwShortTip;
  if (resource == ResourceKeys::kMc) return ZsShopLayout::kMcShortTip;
  return ZsShopLayout::kYlShortTip;
}

// Decides whether a part is paid from the player's resources or from the bag. TakeCost and
// ShortTipOf spell out the same keys, so a new resource has to be added in all three; otherwise it
// would be tested in one place and taken from another.
bool IsShopResource(std::string_view name) {
  return name == ResourceKeys::kYl || name == ResourceKeys::kSw || name == ResourceKeys::kMc ||
         name == ResourceKeys::kYc;
}

std::vector<std::string> EquipRows(std::initializer_list<int> rows) {
  std::vector<std::string> ids;
  for (int r : rows) ids.emplace_back(ItemIds::Equip(r));
  return ids;
}

// Key first, then its ids.
std::vector<std::vector<std::string>> CategoryTexts() {
  auto with = [](std::string_view key, std::vector<std::string> ids) {
    ids.insert(ids.begin(), std::string(key));
    return ids;
  };
  std::vector<std::string> zc7 = EquipRows({77, 78, 79, 80, 69, 70, 71, 72});
  for (int c : {11, 13, 15, 17, 19, 12, 14, 16, 18, 20, 21}) zc7.emplace_back(ItemIds::Chest(c));
  // The keys must match the tab captions, because a click passes its caption on as the key. The
  // order matters too: the first entry is the category that Start opens when there is a tab bar.
  return {with(ShopIds::kJian, EquipRows({10, 11, 12, 14, 15, 16})),
          with(ShopIds::kShouTao, EquipRows({42, 43, 44, 46, 47, 48})),
          with(ShopIds::kDao, EquipRows({18, 19, 20, 22, 23, 24})),
          with(ShopIds::kQiang, EquipRows({26, 27, 28, 30, 31, 32})),
          with(ShopIds::kHuWan, EquipRows({34, 35, 36, 38, 39, 40})),
          with(ShopIds::kNu, EquipRows({2, 3, 4, 6, 7, 8})),
          with(ZsShopLayout::kMaterialsKey, zc7),
          with(ZsShopLayout::kArmourKey, EquipRows({50, 51, 52, 58, 59, 60, 54, 55, 56}))};
}

void SetChildText(engine::Object* row, std::string_view child, const std::string& value) {
  if (engine::Object* obj = row->Find(child)) {
    if (auto* label = obj->GetComponent<engine::Text>()) label->text = value;
  }
}

}  // namespace

// ---- Row ----

int ZsShopRow::PriceFor(int price, int counter) {
  // Each point of the counter takes 1/300 off, held between the full price and 0.33 of it. At 150
  // the factor is 0.5, so a price of 75 gives 37.5 and becomes 37; from 201 on the price falls no
  // further.
  const double m = std::max(std::min(1.0 - static_cast<double>(counter) / 300.0, 1.0), 0.33);
  return static_cast<int>(std::trunc(static_cast<double>(price) * m));
}

std::string ZsShopRow::FindShortage(const PlayerData& player, const Bag* bag, int price, const std::string& costSpec) {
  // An empty result means the purchase can go ahead; any other text is the tip to show. The price
  // is tested even when the recipe is empty.
  if (player.GetStoredInt1() < price) return std::string(ZsShopLayout::kYlShortTip);
  // Summed first, so that a resource named twice, or resource 1 with the price, is tested
  // as a whole and nothing can go below 0 when taken.
  std::vector<Part> sums;
  for (const Part& part : ParseCost(costSpec)) {
    auto it = std::find_if(sums.begin(), sums.end(), [&](const Part& s) { return s.name == part.name; });
    if (it == sums.end())
      sums.push_back(part);
    else
      it->count += part.count;
  }
  for (const Part& part : sums) {
    if (IsShopResource(part.name)) {
      // With a price of 100 and a recipe that also asks for 50 of resource 1, a player who has 120
      // passes the first test but fails here, where 150 is needed.
      const int need = part.count + (part.name == ResourceKeys::kYl ? price : 0);
      if (player.GetResource(part.name) < need) return std::string(ShortTipOf(part.name));
    } else if (bag == nullptr || !bag->FindItemAnyList(part.name, part.count)) {
      return part.name + std::string(ZsShopLayout::kItemShortSuffix);
    }
  }
  return {};
}

// Tests nothing itself, so call it only after FindShortage has returned empty for the same recipe
// and bag. The price is not part of the recipe and Buy takes it separately.
void ZsShopRow::TakeCost(PlayerData& player, Bag* bag, const std::string& costSpec) {
  for (const Part& part : ParseCost(costSpec)) {
    if (part.name == ResourceKeys::kYl) {
      player.AddStoredInt1Capped(-part.count, true, true);
    } else if (part.name == ResourceKeys::kSw) {
      player.AddStoredInt2Capped(-part.count, true);
    } else if (part.name == ResourceKeys::kMc) {
      player.AddStoredInt3Capped(-part.count, true);
    } else if (part.name == ResourceKeys::kYc) {
      player.AddStoredInt4Capped(-part.count, true);
    } else if (bag != nullptr && !bag->TakeItemById(part.name, part.count)) {
      // The test also finds books, which the plain take passes over.
      bag->TakeSkillBook(part.name, part.count);
    }
  }
}

void ZsShopRow::Buy() {
  GameSound::Click();
  ZsShopLayout* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  PlayerData* player = shop != nullptr ? shop->Player() : nullptr;
  // Player is null whenever the controller is, so this test also covers the uses of ctl below.
  if (player == nullptr || !item) return;
  int cost = 0;
  try {
    // The row keeps its price as text, the same text its cost line shows. If it does not parse,
    // the purchase ends before anything is taken.
    cost = Utils::ParseIntText(price);
  } catch (const InvalidValueError&) {
    return;
  }
  auto bag = ctl->GetHeroBag();
  // Nothing has been taken up to this point, so a shortage leaves both the player and the bag
  // unchanged.
  const std::string shortage = FindShortage(*player, bag.get(), cost, item->recipe);
  if (!shortage.empty()) return shop->Tip(shortage);
  TakeCost(*player, bag.get(), item->recipe);
  if (id.ends_with(ZsShopLayout::kChestSuffix)) {
    GoalProgress::Get().AddTaskProgress(GoalKeys::kShopChest, 1);
  } else {
    GoalProgress::Get().AddTaskProgress(GoalKeys::kShopItem, 1);
  }
  player->AddStoredInt1Capped(-cost, true, true);
  const CityItem* city = ctl->bigMap ? ctl->bigMap->GetCurrentCity() : nullptr;
  // Outside any city the progress is counted under an empty label.
  GoalProgress::Get().CountTaskProgress(city != nullptr ? city->GetLabelText() : std::string(), id, 1);
  if (bag) bag->AddItemWithTip(ctl, id, count);
  // Battle item buttons reflect what the hero carries, so they are refreshed after the bag has
  // received the item, and only if a battle interface exists.
  if (ctl->btlCtl && ctl->btlCtl->btlUIHandle) ctl->btlCtl->btlUIHandle->RefreshItemButtons();
}

std::string ZsShopRow::SourcesText(const std::string& costSpec, const CityMapPanel* map) {
  std::string text(ZsShopLayout::kSourcesHead);
  const ItemDb& db = ItemDb::GetInstanceItemDb();
  for (const Part& part : ParseCost(costSpec)) {
    auto source = db.CreateItem(part.name);
    // Parts that no catalogue makes, or that name no source cities, get no line in the text.
    if (!source || source->sourceCities.empty()) continue;
    const std::vector<std::string> names = SplitAt(source->sourceCities, '|');
    std::string cities;
    for (size_t i = 0; i < names.size(); ++i) {
      // Cities are looked up by name on the map so that their level can choose the mark. Without a
      // map none is found and the line holds just the part's name.
      const CityItem* city = map != nullptr ? map->FindCityByName(names[i]) : nullptr;
      if (city == nullptr) continue;
      std::string_view mark;
      if (city->lv == 3) mark = ZsShopLayout::kSourceLevel3;
      if (city->lv == 2) mark = ZsShopLayout::kSourceLevel2;
      if (city->lv == 1) mark = ZsShopLayout::kSourceLevel1;
      if (!mark.empty()) cities += std::string(mark) + names[i] + std::string(ZsShopLayout::kSourceClose);
      if (i + 1 < names.size()) cities += ZsShopLayout::kSourceSeparator;
    }
    text += Utils::FormatPlaces(ZsShopLayout::kSourceLineFormat, {part.name, cities});
  }
  return text;
}

void ZsShopRow::ShowSources() const {
  GameSound::Click();
  ZsShopLayout* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  if (ctl == nullptr || !item) return;
  shop->Tip(SourcesText(item->recipe, ctl->bigMap.Get()));
}

void ZsShopRow::ShowInfo() const {
  GameSound::Click();
  ZsShopLayout* shop = panel.Get();
  GameCtl* ctl = shop != nullptr ? shop->Ctl() : nullptr;
  if (ctl == nullptr || !ctl->tipLayout || !item) return;
  ctl->tipLayout->ShowTitledTip(id, item->GetDesc(), true);
}

// ---- Tab ----

void ZsShopTab::OnClick() {
  ZsShopLayout* shop = panel.Get();
  engine::Button* b = button.Get();
  if (shop == nullptr || b == nullptr) return;
  const engine::Text* label = b->Label();
  const std::string caption = label != nullptr ? label->text : std::string();
  // Closing is handled before the highlight moves, so the panel keeps its current tab for the next
  // time it is shown.
  if (caption == ZsShopLayout::kCloseCaption) return shop->Hide();
  // The old tab is whitened before the new one is coloured. In the reverse order, clicking the tab
  // that is already highlighted would leave it white.
  if (engine::Image* old = shop->highlighted.Get()) old->color = engine::Color::White();
  engine::Object* obj = tabObject.Get();
  engine::Image* image = obj != nullptr ? obj->GetComponent<engine::Image>() : nullptr;
  shop->highlighted = image;
  if (image != nullptr) image->color = Utils::RgbColor(255, 175, 95, 1);
  shop->ShowCategory(caption);
}

// ---- Panel ----

const std::vector<std::string>& ZsShopLayout::CategoryKeys() {
  // Built once, on the first call, from the same table that ShowCategory reads, so the keys cannot
  // drift from the lists.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& texts : CategoryTexts()) k.push_back(texts.front());
    return k;
  }();
  return keys;
}

PlayerData* ZsShopLayout::Player() const {
  GameCtl* ctl = gameCtlN.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

void ZsShopLayout::Tip(const std::string& text) const {
  if (GameCtl* ctl = gameCtlN.Get(); ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(text, true);
}

void ZsShopLayout::Start() {
  PanelBase::Start();
  engine::Object* bar = itemsTr.Get();
  // Without a tab bar the panel serves as a shop for the materials category alone.
  if (bar == nullptr) return ShowCategory(std::string(kMaterialsKey));
  const auto children = bar->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto tab = std::make_shared<ZsShopTab>();
    tab->button = children[i]->GetComponent<engine::Button>();
    tab->tabObject = children[i];
    tab->panel = this;
    tabs.push_back(tab);
    // The click holds a plain pointer, so the tabs list must keep its entries for as long as the
    // buttons can be clicked.
    if (engine::Button* b = tab->button.Get()) b->onClick.Add([t = tab.get()] { t->OnClick(); });
    // The second child is only noted as highlighted, not coloured here; the first tab click then
    // turns it white.
    if (i == 1) highlighted = children[i]->GetComponent<engine::Image>();
  }
  ShowCategory(CategoryKeys().front());
}

void ZsShopLayout::AddCategory(const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  // A category entered twice keeps the later list. With a key and nothing after it, the category
  // exists but is empty.
  categories[texts.front()] = std::vector<std::string>(texts.begin() + 1, texts.end());
}

void ZsShopLayout::ShowCategory(const std::string& key) {
  const PlayerData* player = Player();
  const int counter = player != nullptr ? player->mzww : 0;
  // The counter is compared as well as the key because prices depend on it: showing the same
  // category again after it changed must rebuild the rows.
  if (key == currentKey && counter == lastCounter) return;
  currentKey = key;
  lastCounter = counter;
  Utils::DestroyChildren(contentTr.Get());
  rows.clear();
  // The built-in lists are entered when first shown. A category already added under the key is
  // used as it is, so it takes the place of the built-in one. A key that neither knows leaves the
  // panel empty.
  if (!categories.count(key)) {
    for (const auto& texts : CategoryTexts())
      if (texts.front() == key) AddCategory(texts);
  }
  auto found = categories.find(key);
  engine::Object* content = contentTr.Get();
  if (found == categories.end() || content == nullptr) return;
  const bool materials = key == kMaterialsKey;
  for (const std::string& id : found->second) {
    // The materials category mixes kinds and is looked up in the item registry, limited to YA and
    // WY; the other categories hold equipment and come from its own catalogue.
    auto item = materials ? ItemDb::GetInstanceItemDb().CreateItem(id, {ItemDb::Type::YA, ItemDb::Type::WY})
                          : EquipCatalog::GetInstance().MakeEquip(id);
    // An id no catalogue makes gets no row; the others still show.
    if (!item) continue;
    engine::Object* obj = ShopTemplates::Make(ShopTemplates::kZsShopRow, content);
    if (obj == nullptr) continue;
    auto row = std::make_shared<ZsShopRow>();
    row->item = item;
    row->id = id;
    row->panel = this;
    // The reduced price lives only in the row. The item keeps its stored price, and Buy charges
    // the figure held here.
    row->price = std::to_string(ZsShopRow::PriceFor(item->GetStoredInt10(), counter));
    rows.push_back(row);
    SetChildText(obj, ShopTemplates::kNameLabel, id);
    std::string spec = item->recipe;
    // Works on a copy for display, since ParseCost still needs the recipe's own separators. Each
    // search resumes after the text just put in, so replaced places are not scanned again.
    for (size_t at = spec.find(ItemData::kRecipeEntrySeparator); at != std::string::npos;
         at = spec.find(ItemData::kRecipeEntrySeparator, at + kCostJoin.size())) {
      spec.replace(at, ItemData::kRecipeEntrySeparator.size(), kCostJoin);
    }
    SetChildText(obj, ShopTemplates::kCostLabel,
                 std::string(kCostHead) + spec + std::string(kPriceHead) + row->price + std::string(kPriceTail));
    // The rows list owns the row, so the button closures hold it weakly and do nothing once
    // another category has replaced it.
    std::weak_ptr<ZsShopRow> weak = row;
    if (engine::Object* b = obj->Find(ShopTemplates::kBuyButton)) {
      if (auto* buy = b->GetComponent<engine::Button>()) {
        if (engine::Text* label = buy->Label()) label->text = std::string(materials ? kBuyCaption : kForgeCaption);
        buy->onClick.Add([weak] {
          if (auto r = weak.lock()) r->Buy();
        });
      }
      if (engine::Object* src = b->Find(ShopTemplates::kSourceButton)) {
        if (auto* sources = src->GetComponent<engine::Button>()) {
          sources->onClick.Add([weak] {
            if (auto r = weak.lock()) r->ShowSources();
          });
        }
      }
    }
    if (auto* tap = obj->GetComponent<engine::Button>()) {
      tap->onClick.Add([weak] {
        if (auto r = weak.lock()) r->ShowInfo();
      });
    }
  }
}

void ZsShopLayout::RemapRefs(const engine::CloneMap& map) {
  PanelBase::RemapRefs(map);
  // A cloned panel has to fill and highlight its own copies of these objects; left unmapped, the
  // references would still name those of the panel it was cloned from.
  contentTr = map.Map(contentTr);
  itemsTr = map.Map(itemsTr);
  highlighted = map.Map(highlighted);
}

}  // namespace game
