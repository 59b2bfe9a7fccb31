#pragma once

// What the bag and the unit records ask of the item registry: new records from ids and from
// saved references, a record's saved row, skill book ids, and which pieces take affixes.
// The registry (ItemDb) implements it and sets the look-up where it is defined, so it is
// there wherever the registry is linked in.
//
//   const ItemMaker& items = ItemMaker::Get();
//   std::shared_ptr<ItemData> made = items.MakeItem(id);

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class ItemData;
class SkillBookItem;

class ItemMaker {
 public:
  // Kind keys: each names an id table in saves. Stored: never change them.
  static constexpr std::string_view consumableKey = "sc";
  static constexpr std::string_view equipKey = "wy";
  static constexpr std::string_view chestKey = "bx";
  static constexpr std::string_view skillBookKey = "mj";

  static const ItemMaker& Get() {
    if (find == nullptr) throw std::logic_error("no item registry is linked in");
    return find();
  }

  virtual ~ItemMaker() = default;
  // A new record for the id from any catalogue, or null.
  virtual std::shared_ptr<ItemData> MakeItem(const std::string& itemId) const = 0;
  // A saved reference back to a new record: a row index of the kind's id table, or an id.
  virtual std::shared_ptr<ItemData> ResolveItem(std::string_view kindKey, const std::string& ref) const = 0;
  // A book or fragment record for any non-empty id; null for an empty one.
  virtual std::shared_ptr<SkillBookItem> MakeSkillBookItem(const std::string& bookId) const = 0;
  // Sets a record's listIndex to its row in the kind's id table, once; unknown: stays -1.
  virtual void AssignItemListIndex(std::string_view kindKey, ItemData& item) const = 0;
  // A numeric key becomes the skill name at that position; any other text stays.
  virtual std::string ResolveSkillBookId(const std::string& key) const = 0;
  // A weapon (not a hidden weapon) or an armour.
  virtual bool TakesAffixes(const ItemData& record) const = 0;

  // Set by the registry.
  static inline const ItemMaker& (*find)() = nullptr;
};

}  // namespace game
