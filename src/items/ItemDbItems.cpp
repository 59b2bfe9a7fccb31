// ItemDb: making item records from ids, and the saved references of bag entries.
//
// The catalogue rows below are the first few of each kind; the id tables follow their
// order, and saved references are row positions: rows are only ever added at the end of
// their kind.

#include <algorithm>
#include <array>
#include <span>

#include "data/ChestItem.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/GoodsItem.h"
#include "data/ItemData.h"
#include "data/MaterialItem.h"
#include "data/SkillBookItem.h"
#include "items/ItemDb.h"

namespace game {

namespace {

enum class RowKind { Weapon, HiddenWeapon, Armour };

struct ConsumableRow {
  const char* id;
  const char* desc;
  const char* category;
  int gradeIndex;  // into ItemData::kGradeTexts
  int price;
};

struct EquipRow {
  const char* id;
  const char* desc;
  RowKind kind;
  SkillEnum weapon;
  int grade;
  int price;
  int attack;  // weapons; the flat reduction of armour
  int hit;
  int crit;
  int pierce;
  int specialValue;
  float rate;
};

struct MaterialRow {
  const char* id;
  const char* desc;
  int price;
  int amount;
  int healPercent;
  int zuiTurns;
  int jieTurns;
  int mingTurns;
  int hanTurns;
};

struct ChestRow {
  std::string_view id;
  const char* desc;
  int price;
  int amount;
  int amount2;
  ItemsType itemsType;
};

constexpr const char* kFoodCategory = "食物";
constexpr const char* kMedicineCategory = "药品";
constexpr const char* kBattleCategory = "战斗";

const std::array<ConsumableRow, 3> kConsumables = {{
    {"馒头", "寻常干粮。", kFoodCategory, 0, 10},
    {"女儿红", "陈年好酒。", kFoodCategory, 1, 120},
    {"人参", "滋补佳品。", kMedicineCategory, 2, 400},
}};

const std::array<EquipRow, 8> kEquips = {{
    {"铁剑", "一柄普通的铁剑。", RowKind::Weapon, SkillEnum::Jian, 1, 100, 20, 0, 0, 0, 0, 0.0f},
    {"钢刀", "一把锋利的钢刀。", RowKind::Weapon, SkillEnum::Dao, 1, 100, 22, 0, 0, 0, 0, 0.1f},
    {"长枪", "一杆白蜡长枪。", RowKind::Weapon, SkillEnum::Qiang, 2, 300, 30, 5, 0, 10, 0, 0.0f},
    {"倚天剑", "天下神兵。", RowKind::Weapon, SkillEnum::Jian, 4, 9000, 120, 10, 10, 40, 0, 0.0f},
    {"飞刀", "出手无影的小刀。", RowKind::HiddenWeapon, SkillEnum::Aq, 1, 20, 15, 10, 0, 0, 0, 0.0f},
    {"布衣", "粗布衣衫。", RowKind::Armour, SkillEnum::Normal, 1, 50, 5, 0, 0, 0, 0, 0.0f},
    {"软猬甲", "以刺伤人的宝甲。", RowKind::Armour, SkillEnum::FSD, 3, 3000, 30, 0, 0, 0, 20, 0.3f},
    {"金丝甲", "刀枪难入。", RowKind::Armour, SkillEnum::KSD, 3, 3000, 20, 0, 0, 0, 0, 0.2f},
}};

const std::array<MaterialRow, 3> kMaterials = {{
    {"金疮药", "恢复四分之一的伤势。", 60, 0, 25, 0, 0, 0, 0},
    {"迷魂酒", "令人醉倒。", 80, 30, 0, 2, 0, 0, 0},
    {"解毒丹", "解除中毒。", 80, 0, 0, 0, 3, 0, 0},
}};

const std::array<ChestRow, 19> kChests = {{
    {ChestItem::kMoneyBagIds[0], "打开可得银两。", 100, 100, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[1], "打开可得银两。", 500, 500, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[2], "打开可得银两。", 1000, 1000, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[3], "打开可得银两。", 2000, 2000, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[4], "打开可得银两。", 5000, 5000, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[5], "打开可得银两。", 10000, 10000, 0, ItemsType::Unknow},
    {ChestItem::kMoneyBagIds[6], "打开可得银两。", 20000, 20000, 0, ItemsType::Unknow},
    {ChestItem::kHpPillIds[0], "服用后生命上限提高。", 500, 50, 0, ItemsType::ZY},
    {ChestItem::kHpPillIds[1], "服用后生命上限大幅提高。", 1500, 150, 0, ItemsType::ZY},
    {ChestItem::kAtkPillIds[0], "服用后攻击提高。", 500, 5, 0, ItemsType::ZY},
    {ChestItem::kAtkPillIds[1], "服用后攻击大幅提高。", 1500, 15, 0, ItemsType::ZY},
    {ChestItem::kDefPillIds[0], "服用后防御提高。", 500, 5, 0, ItemsType::ZY},
    {ChestItem::kDefPillIds[1], "服用后防御大幅提高。", 1500, 15, 0, ItemsType::ZY},
    {ChestItem::kSpdPillIds[0], "服用后速度提高。", 500, 5, 0, ItemsType::ZY},
    {ChestItem::kSpdPillIds[1], "服用后速度大幅提高。", 1500, 15, 0, ItemsType::ZY},
    {ChestItem::kNlPillIds[0], "服用后内力提高。", 500, 5, 0, ItemsType::ZY},
    {ChestItem::kNlPillIds[1], "服用后内力大幅提高。", 1500, 15, 0, ItemsType::ZY},
    {ChestItem::kAllPillId, "服用后各项能力全面提高。", 5000, 3, 30, ItemsType::ZY},
    {ChestItem::kSpecialItemId, "集齐七十二枚可上交武林盟。", 0, 0, 0, ItemsType::Unknow},
}};

template <class Row, size_t N>
const Row* FindRow(const std::array<Row, N>& rows, const std::string& itemId) {
  for (const Row& row : rows) {
    if (itemId == row.id) return &row;
  }
  return nullptr;
}

template <class Row, size_t N>
std::vector<std::string> IdsOf(const std::array<Row, N>& rows) {
  std::vector<std::string> ids;
  for (const Row& row : rows) ids.emplace_back(row.id);
  return ids;
}

const std::vector<std::string>& ConsumableIds() {
  static const std::vector<std::string> ids = IdsOf(kConsumables);
  return ids;
}

// Equipment rows, then the material items.
const std::vector<std::string>& EquipIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> all = IdsOf(kEquips);
    for (const std::string& id : IdsOf(kMaterials)) all.push_back(id);
    return all;
  }();
  return ids;
}

const std::vector<std::string>& ChestIds() {
  static const std::vector<std::string> ids = IdsOf(kChests);
  return ids;
}

std::shared_ptr<ItemData> MakeConsumable(const std::string& itemId) {
  const ConsumableRow* row = FindRow(kConsumables, itemId);
  if (row == nullptr) return nullptr;
  auto item = std::make_shared<ItemData>();
  item->id = row->id;
  item->desc = row->desc;
  item->category = row->category;
  item->gradeText = ItemData::kGradeTexts[static_cast<size_t>(row->gradeIndex)];
  item->price = row->price;
  item->itemsType = ItemsType::Recovery;
  item->carriable = false;
  return item;
}

std::shared_ptr<ItemData> MakeEquip(const std::string& itemId) {
  const EquipRow* row = FindRow(kEquips, itemId);
  if (row == nullptr) return nullptr;
  std::shared_ptr<ItemData> item;
  if (row->kind == RowKind::Armour) {
    item = std::make_shared<GoodsItem>();
    item->amount = row->attack;
    item->itemsType = ItemsType::Armor;
  } else {
    std::shared_ptr<EquipItem> weapon =
        row->kind == RowKind::HiddenWeapon ? std::make_shared<EquipItemExtra>() : std::make_shared<EquipItem>();
    weapon->SetStoredInt2(row->attack);
    weapon->SetStoredInt3(row->hit);
    weapon->SetStoredInt4(row->crit);
    weapon->SetStoredInt6(row->pierce);
    weapon->itemsType = ItemsType::Weapon;
    item = weapon;
  }
  item->id = row->id;
  item->desc = row->desc;
  item->weaponKind = row->weapon;
  item->grade = row->grade;
  item->price = row->price;
  item->specialValue = row->specialValue;
  item->rate = row->rate;
  return item;
}

std::shared_ptr<ItemData> MakeMaterial(const std::string& itemId) {
  const MaterialRow* row = FindRow(kMaterials, itemId);
  if (row == nullptr) return nullptr;
  auto item = std::make_shared<MaterialItem>();
  item->id = row->id;
  item->desc = row->desc;
  item->category = kBattleCategory;
  item->price = row->price;
  item->amount = row->amount;
  item->healPercent = row->healPercent;
  item->zuiTurns = row->zuiTurns;
  item->jieTurns = row->jieTurns;
  item->mingTurns = row->mingTurns;
  item->hanTurns = row->hanTurns;
  return item;
}

std::shared_ptr<ItemData> MakeChest(const std::string& itemId) {
  const ChestRow* found = FindRow(kChests, itemId);
  if (found == nullptr) return nullptr;
  auto item = std::make_shared<ChestItem>();
  item->id = itemId;
  item->desc = found->desc;
  item->price = found->price;
  item->amount = found->amount;
  item->amount2 = found->amount2;
  item->itemsType = found->itemsType;
  item->carriable = false;
  return item;
}

// Row n of a table, or the empty text outside it.
std::string RowOf(const std::vector<std::string>& table, const std::string& ref) {
  if (ref.size() > 9) return {};
  const size_t n = std::stoul(ref);
  return n < table.size() ? table[n] : std::string();
}

}  // namespace

std::shared_ptr<ItemData> ItemDb::CreateItem(const std::string& itemId, const std::vector<Type>& kinds) const {
  const bool all = kinds.empty() || kinds.size() == 4;
  auto has = [&kinds](Type t) { return std::find(kinds.begin(), kinds.end(), t) != kinds.end(); };
  std::shared_ptr<ItemData> item;
  if (all || has(Type::SC)) item = MakeConsumable(itemId);
  if (!item && (all || has(Type::WY))) item = MakeEquip(itemId);
  if (!item && (all || has(Type::YA))) item = MakeMaterial(itemId);
  if (!item && (all || has(Type::WY))) item = MakeChest(itemId);
  if (item) item->id = itemId;
  return item;
}

std::shared_ptr<SkillBookItem> ItemDb::MakeSkillBookItem(const std::string& bookId) const {
  if (bookId.empty()) return nullptr;
  return std::make_shared<SkillBookItem>(bookId);
}

bool ItemDb::IsIndexRef(const std::string& ref) {
  return !ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<std::string>* ItemDb::GetIdTable(std::string_view kindKey) const {
  if (kindKey == consumableKey) return &ConsumableIds();
  if (kindKey == equipKey) return &EquipIds();
  if (kindKey == chestKey) return &ChestIds();
  if (kindKey == skillBookKey) return &GetSkillBookIds();
  return nullptr;
}

std::shared_ptr<ItemData> ItemDb::ResolveItem(std::string_view kindKey, const std::string& ref) const {
  if (!IsIndexRef(ref)) {
    if (kindKey == skillBookKey) return MakeSkillBookItem(ref);
    return CreateItem(ref);
  }
  const std::vector<std::string>* table = GetIdTable(kindKey);
  if (table == nullptr) return nullptr;
  const std::string itemId = RowOf(*table, ref);
  if (itemId.empty()) return nullptr;
  std::shared_ptr<ItemData> item;
  if (kindKey == consumableKey) {
    item = MakeConsumable(itemId);
  } else if (kindKey == equipKey) {
    item = MakeEquip(itemId);
    if (!item) item = MakeMaterial(itemId);
  } else if (kindKey == chestKey) {
    item = MakeChest(itemId);
  } else {
    return MakeSkillBookItem(itemId);
  }
  return item;
}

void ItemDb::AssignItemListIndex(std::string_view kindKey, ItemData& item) const {
  if (item.listIndex != -1) return;
  const std::vector<std::string>* table = GetIdTable(kindKey);
  if (table == nullptr) return;
  auto it = std::find(table->begin(), table->end(), item.id);
  if (it != table->end()) item.listIndex = static_cast<int>(it - table->begin());
}

}  // namespace game
