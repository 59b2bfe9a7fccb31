// ItemDb: making item records from ids through the catalogues, and the saved references
// of bag entries. The id tables follow ItemIds; saved references are row positions.

#include <algorithm>

#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/SkillBookItem.h"
#include "items/ChestCatalog.h"
#include "items/ConsumableCatalog.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/ItemIds.h"
#include "items/MaterialCatalog.h"

namespace game {

namespace {

// Row n of a table, or the empty text outside it.
std::string RowOf(const std::vector<std::string>& table, const std::string& ref) {
  if (ref.size() > 9) return {};
  const size_t n = std::stoul(ref);
  return n < table.size() ? table[n] : std::string();
}

}  // namespace

void ItemDb::BuildItemIdTables() {
  consumableIds_.assign(ItemIds::kConsumables.begin(), ItemIds::kConsumables.end());
  equipIds_.assign(ItemIds::kEquipment.begin(), ItemIds::kEquipment.end());
  equipIds_.insert(equipIds_.end(), ItemIds::kMaterials.begin(), ItemIds::kMaterials.end());
  chestIds_.assign(ItemIds::kChests.begin(), ItemIds::kChests.end());
}

std::shared_ptr<ItemData> ItemDb::CreateItem(const std::string& itemId, const std::vector<Type>& kinds) const {
  const bool all = kinds.empty() || kinds.size() == 4;
  auto has = [&kinds](Type t) { return ContainsKind(kinds, t); };
  std::shared_ptr<ItemData> item;
  if (all || has(Type::SC)) item = ConsumableCatalog::GetConsumableCatalog().FindConsumable(itemId);
  if (!item && (all || has(Type::WY))) item = EquipCatalog::GetInstance().MakeEquip(itemId);
  if (!item && (all || has(Type::YA))) item = MaterialCatalog::GetInstance().BuildMaterialById(itemId);
  if (!item && (all || has(Type::WY))) item = ChestCatalog::GetInstance().BuildChestById(itemId);
  if (item) item->id = itemId;
  return item;
}

bool ItemDb::ContainsKind(const std::vector<Type>& kinds, Type kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::shared_ptr<SkillBookItem> ItemDb::MakeSkillBookItem(const std::string& bookId) const {
  if (bookId.empty()) return nullptr;
  return std::make_shared<SkillBookItem>(bookId);
}

bool ItemDb::IsIndexRef(const std::string& ref) {
  return !ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<std::string>* ItemDb::GetIdTable(std::string_view kindKey) const {
  if (kindKey == consumableKey) return &consumableIds_;
  if (kindKey == equipKey) return &equipIds_;
  if (kindKey == chestKey) return &chestIds_;
  if (kindKey == skillBookKey) return &skillBookIds_;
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
  if (kindKey == consumableKey) return ConsumableCatalog::GetConsumableCatalog().FindConsumable(itemId);
  if (kindKey == equipKey) {
    std::shared_ptr<ItemData> item = EquipCatalog::GetInstance().MakeEquip(itemId);
    return item ? item : MaterialCatalog::GetInstance().BuildMaterialById(itemId);
  }
  if (kindKey == chestKey) return ChestCatalog::GetInstance().BuildChestById(itemId);
  return MakeSkillBookItem(itemId);
}

void ItemDb::AssignItemListIndex(std::string_view kindKey, ItemData& item) const {
  if (item.listIndex != -1) return;
  const std::vector<std::string>* table = GetIdTable(kindKey);
  if (table == nullptr) return;
  auto it = std::find(table->begin(), table->end(), item.id);
  if (it != table->end()) item.listIndex = static_cast<int>(it - table->begin());
}

std::optional<std::string> ItemDb::GetWeaponKindText(SkillEnum kind, bool first) {
  std::string_view name;
  switch (kind) {
    case SkillEnum::Jian:
      name = "剑";
      break;
    case SkillEnum::Dao:
      name = "刀";
      break;
    case SkillEnum::HuWan:
      name = "护腕";
      break;
    case SkillEnum::ShouTao:
      name = "手套";
      break;
    case SkillEnum::Qiang:
      name = "枪";
      break;
    case SkillEnum::Nu:
      name = "弩";
      break;
    default:
      return std::nullopt;
  }
  return std::string(name) + std::string(first ? kWeaponKindSuffixA : kWeaponKindSuffixB);
}

const std::string& ItemDb::PickRandomText() {
  if (randomTexts_.empty()) randomTexts_.assign(kRandomTexts.begin(), kRandomTexts.end());
  return randomTexts_[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(randomTexts_.size())))];
}

std::string ItemIds::Book(int n) {
  const std::vector<std::string>& ids = ItemDb::GetInstanceItemDb().GetSkillBookIds();
  return ids.at(static_cast<size_t>(n - 1));
}

}  // namespace game
