// ItemDb: making item records from ids through the catalogues, and the saved references
// of bag entries. The id tables follow ItemIds; saved references are row positions.

#include <algorithm>
#include <optional>

#include "core/Utils.h"
#include "data/ItemData.h"
#include "data/ItemIds.h"
#include "data/SkillBookItem.h"
#include "items/ChestCatalog.h"
#include "items/ConsumableCatalog.h"
#include "items/EquipCatalog.h"
#include "items/ItemDb.h"
#include "items/MaterialCatalog.h"

namespace game {

namespace {

// The position an all-digit reference names; none past nine digits or outside the table.
std::optional<size_t> RowOf(const std::vector<std::string>& table, const std::string& ref) {
  // Nine digits reach 999999999 at most, so the sum below can't overflow. The digits themselves
  // are not checked here: ResolveItem does that first with IsIndexRef.
  if (ref.size() > 9) return std::nullopt;
  size_t n = 0;
  for (char c : ref) n = n * 10 + static_cast<size_t>(c - '0');
  if (n >= table.size()) return std::nullopt;
  return n;
}

}  // namespace

// Materials follow the equipment in one table, so a material's row is the equipment count plus its
// own position. Saved references are rows, so inserting or reordering ids makes old saves name
// other items.
void ItemDb::BuildItemIdTables() {
  consumableIds_.assign(ItemIds::kConsumables.begin(), ItemIds::kConsumables.end());
  equipIds_.assign(ItemIds::kEquipment.begin(), ItemIds::kEquipment.end());
  equipIds_.insert(equipIds_.end(), ItemIds::kMaterials.begin(), ItemIds::kMaterials.end());
  chestIds_.assign(ItemIds::kChests.begin(), ItemIds::kChests.end());
  auto index = [](const std::vector<std::string>& ids, std::unordered_map<std::string, size_t>& out) {
    for (size_t i = 0; i < ids.size(); ++i) out.emplace(ids[i], i);  // a repeated id keeps its first place
  };
  // The indexes store positions, so each table must be complete before it is indexed.
  index(consumableIds_, consumableIndex_);
  index(equipIds_, equipIndex_);
  index(chestIds_, chestIndex_);
}

// Asks the catalogues in a fixed order and stops at the first that knows the id; a later one is
// not asked once an item is found.
std::shared_ptr<ItemData> ItemDb::CreateItem(const std::string& itemId, const std::vector<Type>& kinds) const {
  const bool all = kinds.empty() || kinds.size() == 4;
  auto has = [&kinds](Type t) { return ContainsKind(kinds, t); };
  std::shared_ptr<ItemData> item;
  if (all || has(Type::SC)) item = ConsumableCatalog::GetConsumableCatalog().FindConsumable(itemId);
  if (!item && (all || has(Type::WY))) {
    // A weapon kind's name is its plain weapon, which keeps its own id: it stacks, forges and
    // is saved as that weapon.
    if (const std::optional<SkillEnum> kind = WeaponKindOfName(itemId)) {
      // Returning here skips the id assignment at the end, which would write the kind's name over
      // the weapon's own id. A kind without a basic weapon goes on to the normal lookup.
      if (const std::optional<std::string_view> basic = EquipCatalog::BasicWeaponId(*kind))
        return EquipCatalog::GetInstance().MakeEquip(std::string(*basic));
    }
    item = EquipCatalog::GetInstance().MakeEquip(itemId);
  }
  if (!item && (all || has(Type::YA))) item = MaterialCatalog::GetInstance().BuildMaterialById(itemId);
  // Chests answer to the same filter kind as equipment, so a filter with YA alone gives materials
  // but no chests.
  if (!item && (all || has(Type::WY))) item = ChestCatalog::GetInstance().BuildChestById(itemId);
  if (item) item->id = itemId;
  return item;
}

bool ItemDb::ContainsKind(const std::vector<Type>& kinds, Type kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// An id outside the list still gets a record, built from the id alone; listed ids go through
// MakeBookAt to reuse their traits.
std::shared_ptr<SkillBookItem> ItemDb::MakeSkillBookItem(const std::string& bookId) const {
  if (bookId.empty()) return nullptr;
  const auto it = skillBookIndex_.find(bookId);
  if (it != skillBookIndex_.end()) return MakeBookAt(it->second);
  return std::make_shared<SkillBookItem>(bookId);
}

// The position must lie inside skillBookIds_; it comes either from skillBookIndex_ or from a row
// that RowOf has checked.
std::shared_ptr<SkillBookItem> ItemDb::MakeBookAt(size_t position) const {
  const std::string& bookId = skillBookIds_[position];
  // Sized once for the whole list, so every later position has its slot and the vector does not
  // grow again.
  if (bookTraits_.empty()) bookTraits_.resize(skillBookIds_.size());
  std::shared_ptr<const SkillBookTraits>& traits = bookTraits_[position];
  if (!traits) traits = std::make_shared<const SkillBookTraits>(SkillBookItem::BuildTraits(bookId));
  return std::make_shared<SkillBookItem>(bookId, *traits);
}

bool ItemDb::IsIndexRef(const std::string& ref) {
  // all_of is true for an empty range, so the empty text must be ruled out separately.
  return !ref.empty() && std::all_of(ref.begin(), ref.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::vector<std::string>* ItemDb::GetIdTable(std::string_view kindKey) const {
  if (kindKey == consumableKey) return &consumableIds_;
  if (kindKey == equipKey) return &equipIds_;
  if (kindKey == chestKey) return &chestIds_;
  if (kindKey == skillBookKey) return &skillBookIds_;
  return nullptr;
}

// Must know the same kind keys as GetIdTable: AssignItemListIndex takes a row from the index, and
// ResolveItem looks that row up in the table.
const std::unordered_map<std::string, size_t>* ItemDb::GetIdIndex(std::string_view kindKey) const {
  if (kindKey == consumableKey) return &consumableIndex_;
  if (kindKey == equipKey) return &equipIndex_;
  if (kindKey == chestKey) return &chestIndex_;
  if (kindKey == skillBookKey) return &skillBookIndex_;
  return nullptr;
}

// With the equipment key, "12" is row 12 of equipIds_, while a text with any non-digit is taken as
// an id. Such an id is created without a filter, so the kind key does not limit what comes back,
// except that the skill-book key always makes a book.
std::shared_ptr<ItemData> ItemDb::ResolveItem(std::string_view kindKey, const std::string& ref) const {
  if (!IsIndexRef(ref)) {
    if (kindKey == skillBookKey) return MakeSkillBookItem(ref);
    return CreateItem(ref);
  }
  const std::vector<std::string>* table = GetIdTable(kindKey);
  if (table == nullptr) return nullptr;
  const std::optional<size_t> row = RowOf(*table, ref);
  if (!row) return nullptr;
  const std::string& itemId = (*table)[*row];
  if (itemId.empty()) return nullptr;
  if (kindKey == consumableKey) return ConsumableCatalog::GetConsumableCatalog().FindConsumable(itemId);
  if (kindKey == equipKey) {
    std::shared_ptr<ItemData> item = EquipCatalog::GetInstance().MakeEquip(itemId);
    // The equipment table also holds the materials, so a row that EquipCatalog can't make is tried
    // as a material.
    return item ? item : MaterialCatalog::GetInstance().BuildMaterialById(itemId);
  }
  if (kindKey == chestKey) return ChestCatalog::GetInstance().BuildChestById(itemId);
  // Only the skill-book key gets this far, as GetIdTable returned null for unknown keys.
  return MakeBookAt(*row);
}

// A listIndex other than -1 is kept, so the first kind key that finds the id decides the row.
void ItemDb::AssignItemListIndex(std::string_view kindKey, ItemData& item) const {
  if (item.listIndex != -1) return;
  const std::unordered_map<std::string, size_t>* index = GetIdIndex(kindKey);
  if (index == nullptr) return;
  const auto it = index->find(item.id);
  if (it != index->end()) item.listIndex = static_cast<int>(it->second);
}

namespace {
// Both lookups below read this one table, so a kind and its name always match in either direction.
constexpr std::pair<SkillEnum, std::string_view> kWeaponKindNames[] = {
    {SkillEnum::Jian, ItemDb::kJianName},   {SkillEnum::Dao, ItemDb::kDaoName},
    {SkillEnum::HuWan, ItemDb::kHuWanName}, {SkillEnum::ShouTao, ItemDb::kShouTaoName},
    {SkillEnum::Qiang, ItemDb::kQiangName}, {SkillEnum::Nu, ItemDb::kNuName},
};
}  // namespace

std::optional<std::string_view> ItemDb::WeaponKindName(SkillEnum kind) {
  for (const auto& [k, name] : kWeaponKindNames)
    if (k == kind) return name;
  return std::nullopt;
}

std::optional<SkillEnum> ItemDb::WeaponKindOfName(std::string_view name) {
  for (const auto& [k, kindName] : kWeaponKindNames)
    if (kindName == name) return k;
  return std::nullopt;
}

// Jian gives "剑系武学" with first set and "剑类兵器" without it.
std::optional<std::string> ItemDb::GetWeaponKindText(SkillEnum kind, bool first) {
  const std::optional<std::string_view> name = WeaponKindName(kind);
  if (!name) return std::nullopt;
  return std::string(*name) + std::string(first ? kWeaponKindSuffixA : kWeaponKindSuffixB);
}

// The list is filled once and then left alone, so the returned reference holds as long as the
// registry does.
const std::string& ItemDb::PickRandomText() {
  if (randomTexts_.empty()) randomTexts_.assign(kRandomTexts.begin(), kRandomTexts.end());
  return randomTexts_[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(randomTexts_.size())))];
}

// Book(251) reads position 250. Books stand at even positions, so an odd n names a book and an
// even n a fragment. Book(0) wraps to a huge position, and at() throws.
std::string ItemDb::Book(int n) {
  const std::vector<std::string>& ids = ItemDb::GetInstanceItemDb().GetSkillBookIds();
  return ids.at(static_cast<size_t>(n - 1));
}

}  // namespace game
