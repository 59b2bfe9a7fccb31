#include "items/ItemDb.h"

#include <memory>

#include "items/EquipAffixes.h"
#include "skills/SkillBookList.h"

namespace game {

namespace {

bool IsAllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<ItemDb>& InstanceSlot() {
  static std::unique_ptr<ItemDb> instance;
  return instance;
}

// The records make and read items through the maker, found here wherever the registry is
// linked in.
[[maybe_unused]] const bool kItemMakerLinked = [] {
  ItemMaker::find = []() -> const ItemMaker& { return ItemDb::GetInstanceItemDb(); };
  return true;
}();
}  // namespace

ItemDb& ItemDb::GetInstanceItemDb() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new ItemDb());
  return *slot;
}

void ItemDb::ResetInstance() { InstanceSlot().reset(); }

bool ItemDb::TakesAffixes(const ItemData& record) const { return EquipAffixes::Takes(record); }

ItemDb::ItemDb() {
  BuildItemIdTables();
  skillBookIds_ = SkillBookList::Ids();
  for (size_t i = 0; i < skillBookIds_.size(); ++i) skillBookIndex_.emplace(skillBookIds_[i], i);
}

// The same list as the skills' own, so the key is theirs.
void ItemDb::AssignSkillListKey(Skill& skill) const { SkillBookList::AssignListKey(skill); }

std::string ItemDb::ResolveSkillBookId(const std::string& key) const {
  // At most four digits: the list has 290 entries, and a longer run can't overflow.
  if (!IsAllDigits(key) || key.size() > 4) return key;
  const size_t index = std::stoul(key);
  return index < skillBookIds_.size() ? skillBookIds_[index] : key;
}

}  // namespace game
