// ChestCatalog: the chest rows, in the order of their ids, then the two keys.

#include "items/ChestCatalog.h"

#include <array>

#include "data/ChestItem.h"
#include "data/ItemIds.h"
#include "items/CatalogIndex.h"
#include "items/CostSpec.h"

namespace game {

namespace {

// One catalogue row. Purses and pills carry a non-zero amount; amount2 is used by a single row,
// the pill made from all five great ones (12 and 200).
struct ChestRow {
  int price;
  int amount;
  int amount2;
  bool noUse;
  bool pill;  // item type ZY
  CostSpec cost;
  const char* desc;
};

using T = CostSpec::Table;

// A cost of one part. The other four parts stay None, and CostSpec::Text stops at the first None.
constexpr CostSpec Of(T table, int row, int count) {
  CostSpec spec;
  spec.parts[0] = {table, row, count};
  return spec;
}

// A great pill: two small ones and a rare herb.
constexpr CostSpec Refine(int smallPill, int herb) {
  // Refine(11, 71) gives the text of chest 11's id with count 2, then '+', then consumable 71's id
  // with count 1.
  CostSpec spec;
  spec.parts[0] = {T::Chest, smallPill, 2};
  spec.parts[1] = {T::Cons, herb, 1};
  return spec;
}

// The row numbers count from one: 12, 14, 16, 18 and 20 are the five great pills of kChests, one
// of each.
constexpr CostSpec kAllFive = {
    {{{T::Chest, 12, 1}, {T::Chest, 14, 1}, {T::Chest, 16, 1}, {T::Chest, 18, 1}, {T::Chest, 20, 1}}}};

constexpr const char* kPurseText = "鼓鼓的钱袋，打开可得银两。";
constexpr const char* kKeyText = "一把旧钥匙，不知能打开什么。";

// A row's position is its link to its id in ItemIds::kChests, so both lists must change together.
// Too many rows fail to compile, but too few leave zeroed rows at the end.
constexpr std::array<ChestRow, ItemIds::kChestCount> kChests = {{
    {1000, 0, 0, true, false, {}, "江湖豪杰的英雄帖，可在兑换处换取奖励。"},
    {1000, 0, 0, false, false, {}, "武林盟的令牌，集齐七十二枚可上交武林盟。"},
    {1000, 0, 0, false, false, {}, "装着各色物品的宝箱。"},
    {40, 200, 0, false, false, Of(T::ChestX, 1, 1), "小小的钱袋，打开可得少许银两。"},
    {50, 400, 0, false, false, Of(T::ChestX, 1, 1), kPurseText},
    {50, 400, 0, false, false, Of(T::ChestX, 1, 1), kPurseText},
    {80, 500, 0, false, false, Of(T::ChestX, 2, 1), "装着银票的锦囊。"},
    {120, 1000, 0, false, false, Of(T::ChestX, 2, 1), "厚实的锦囊，打开可得不少银两。"},
    {200, 2000, 0, false, false, Of(T::ChestX, 2, 1), "聚宝盆，财源滚滚。"},
    {200, 2500, 0, false, false, Of(T::ChestX, 2, 1), "沉甸甸的金元宝。"},
    {2000, 100, 0, false, true, Of(T::Cons, 48, 1), "培元丹，服用后生命上限提高。"},
    {6000, 250, 0, false, true, Refine(11, 71), "大培元丹，服用后生命上限大幅提高。"},
    {2000, 8, 0, false, true, Of(T::Cons, 51, 1), "虎骨丹，服用后攻击提高。"},
    {6000, 16, 0, false, true, Refine(13, 74), "大虎骨丹，服用后攻击大幅提高。"},
    {2000, 8, 0, false, true, Of(T::Cons, 30, 1), "金刚丹，服用后防御提高。"},
    {6000, 16, 0, false, true, Refine(15, 76), "大金刚丹，服用后防御大幅提高。"},
    {2000, 8, 0, false, true, Of(T::Cons, 55, 1), "神行丹，服用后速度提高。"},
    {6000, 16, 0, false, true, Refine(17, 77), "大神行丹，服用后速度大幅提高。"},
    {2000, 8, 0, false, true, Of(T::Cons, 54, 1), "聚气丹，服用后内力提高。"},
    {6000, 16, 0, false, true, Refine(19, 78), "大聚气丹，服用后内力大幅提高。"},
    {10000, 12, 200, false, true, kAllFive, "五行丹，服用后各项能力全面提高。"},
    {1000, 0, 0, true, false, {}, "论剑令，向江湖榜上的高手发起论剑挑战时消耗一枚，也可在兑换处换取奖励。"},
    {1000, 0, 0, true, false, {}, "江湖帖，可在兑换处换取奖励。"},
}};

constexpr std::array<ChestRow, ItemIds::kChestExtraCount> kExtras = {{
    {100, 0, 0, true, false, {}, kKeyText},
    {100, 0, 0, true, false, {}, kKeyText},
}};

// Maps an id to its position, which is then used on kChests and ChestRecipes alike.
const CatalogIndex& ChestIndex() {
  static const CatalogIndex index(ItemIds::kChests);
  return index;
}

const CatalogIndex& ExtraIndex() {
  static const CatalogIndex index(ItemIds::kChestExtras);
  return index;
}

// Made on the first lookup and kept, with one text per row, empty where the row has no cost, so
// that positions still match kChests.
const std::vector<std::string>& ChestRecipes() {
  static const std::vector<std::string> texts = CostTexts(kChests);
  return texts;
}

const std::vector<std::string>& ExtraRecipes() {
  static const std::vector<std::string> texts = CostTexts(kExtras);
  return texts;
}

}  // namespace

ChestCatalog& ChestCatalog::GetInstance() {
  static ChestCatalog instance;
  return instance;
}

// Walks kChests and takes the id at the same position. Purses have a cost too, so the pill flag is
// what keeps them out of the list.
std::vector<std::string> ChestCatalog::PillRecipeIds() {
  std::vector<std::string> ids;
  for (size_t i = 0; i < kChests.size(); ++i) {
    if (kChests[i].pill && !kChests[i].cost.Empty()) ids.emplace_back(ItemIds::kChests[i]);
  }
  return ids;
}

std::shared_ptr<ItemData> ChestCatalog::BuildChestById(const std::string& itemId) const {
  const ChestRow* row = nullptr;
  const std::string* recipe = nullptr;
  // Chests are searched before the keys, and the position found picks both the row and its recipe
  // text from the same table.
  if (const std::optional<size_t> found = ChestIndex().Find(itemId)) {
    row = &kChests[*found];
    recipe = &ChestRecipes()[*found];
  } else if (const std::optional<size_t> extra = ExtraIndex().Find(itemId)) {
    row = &kExtras[*extra];
    recipe = &ExtraRecipes()[*extra];
  } else {
    return nullptr;
  }
  auto chest = std::make_shared<ChestItem>();
  chest->desc = row->desc;
  chest->carriable = false;
  chest->noUse = row->noUse;
  chest->amount = row->amount;
  chest->amount2 = row->amount2;
  // A row without a cost leaves the recipe as ChestItem sets it up.
  if (!row->cost.Empty()) chest->recipe = *recipe;
  // Rows that are not pills keep the item type a new ChestItem starts with.
  if (row->pill) chest->itemsType = ItemsType::ZY;
  chest->price = row->price;
  chest->id = itemId;
  return chest;
}

}  // namespace game
