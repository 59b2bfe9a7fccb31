#pragma once

// The item factory: makes items from their kind and id. So far it holds the skill-book id
// list, through which skills get their saved list keys.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Skill;
class ItemData;
class SkillBookItem;

class ItemDb {
 public:
  static constexpr int kSkillBookIdCount = 290;

  static ItemDb& GetInstanceItemDb();

  // ---- Items (ItemDbItems.cpp) ----
  // Kinds of the kind filter; WA selects no catalogue.
  enum class Type : int { WA = 0, WY = 1, SC = 2, YA = 3 };
  // Kind keys: each names an id table in saves. Stored: never change them.
  static constexpr std::string_view consumableKey = "sc";
  static constexpr std::string_view equipKey = "wy";
  static constexpr std::string_view chestKey = "bx";
  static constexpr std::string_view skillBookKey = "mj";

  // A new record for the id from the first catalogue that knows it (consumables,
  // equipment, materials, chests), or null. An empty filter, or one of four entries,
  // covers every kind.
  std::shared_ptr<ItemData> CreateItem(const std::string& itemId, const std::vector<Type>& kinds = {}) const;
  // A saved reference back to a new record: a row index of the kind's id table, or an id.
  std::shared_ptr<ItemData> ResolveItem(std::string_view kindKey, const std::string& ref) const;
  // A book or fragment record for any non-empty id; null for an empty one.
  std::shared_ptr<SkillBookItem> MakeSkillBookItem(const std::string& bookId) const;
  // Sets a record's listIndex to its row in the kind's id table, once; unknown: stays -1.
  void AssignItemListIndex(std::string_view kindKey, ItemData& item) const;
  // Whether a saved reference is a row index (ids are never all digits).
  static bool IsIndexRef(const std::string& ref);
  // The id tables of the kind keys (null for an unknown key).
  const std::vector<std::string>* GetIdTable(std::string_view kindKey) const;

  // The skill-book id list: a book's id at an even position, its fragment's at the next.
  const std::vector<std::string>& GetSkillBookIds() const { return skillBookIds_; }

  // listKey := the decimal position of the skill's name in the skill-book id list, or the
  // name itself when the list lacks it (also when the skill has no name).
  void AssignSkillListKey(Skill& skill) const;
  // A numeric key becomes the skill name at that position; any other text is returned as
  // it stands (also a number outside the list, so a bad saved key never reads past it).
  std::string ResolveSkillBookId(const std::string& key) const;

  ItemDb(const ItemDb&) = delete;
  ItemDb& operator=(const ItemDb&) = delete;

 private:
  ItemDb();
  std::vector<std::string> skillBookIds_;
};

}  // namespace game
