#pragma once

// The item registry: makes any item from its id through the catalogues, turns items into
// the references a save stores and back, and gives skills their saved list keys. Its id
// tables never change once built.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ItemMaker.h"
#include "data/SkillTypes.h"
#include "skills/SkillBookList.h"

namespace game {

class Skill;
class ItemData;
class SkillBookItem;
struct SkillBookTraits;

class ItemDb : public ItemMaker {
 public:
  static constexpr int kSkillBookIdCount = SkillBookList::kIdCount;

  // The registry, made on the first call.
  static ItemDb& GetInstanceItemDb();

  // Drops the instance; the next use makes a fresh one (tests, a restart).

  static void ResetInstance();

  // ---- Items (ItemDbItems.cpp) ----
  // Kinds of the kind filter; WA selects no catalogue.
  enum class Type : int { WA = 0, WY = 1, SC = 2, YA = 3 };
  // The kind keys (consumableKey, equipKey, chestKey, skillBookKey) are ItemMaker's.

  // A new record for the id from the first catalogue that knows it (consumables,
  // equipment, materials, chests), or null. An empty filter, or one of four entries,
  // covers every kind.
  std::shared_ptr<ItemData> CreateItem(const std::string& itemId, const std::vector<Type>& kinds = {}) const;
  // A saved reference back to a new record: a row index of the kind's id table, or an id.
  std::shared_ptr<ItemData> ResolveItem(std::string_view kindKey, const std::string& ref) const override;
  // A book or fragment record for any non-empty id; null for an empty one.
  std::shared_ptr<SkillBookItem> MakeSkillBookItem(const std::string& bookId) const override;
  // Sets a record's listIndex to its row in the kind's id table, once; unknown: stays -1.
  void AssignItemListIndex(std::string_view kindKey, ItemData& item) const override;
  std::shared_ptr<ItemData> MakeItem(const std::string& itemId) const override { return CreateItem(itemId); }
  // EquipAffixes::Takes.
  bool TakesAffixes(const ItemData& record) const override;
  // Whether a saved reference is a row index (ids are never all digits).
  static bool IsIndexRef(const std::string& ref);
  // The id tables of the kind keys (null for an unknown key).
  const std::vector<std::string>* GetIdTable(std::string_view kindKey) const;
  // Each id's first position in the kind's id table (null for an unknown key).
  const std::unordered_map<std::string, size_t>* GetIdIndex(std::string_view kindKey) const;
  // Whether the filter holds the kind.
  static bool ContainsKind(const std::vector<Type>& kinds, Type kind);
  // A weapon kind's name with the first or the second suffix; none for kinds without a
  // weapon line.
  static std::optional<std::string> GetWeaponKindText(SkillEnum kind, bool first);
  // The six weapon kinds' names. Each is also an item id: it makes the kind's first weapon of
  // the lowest rank, so a shop list that names a kind sells its plain weapon.
  static constexpr std::string_view kJianName = "剑";
  static constexpr std::string_view kDaoName = "刀";
  static constexpr std::string_view kHuWanName = "护腕";
  static constexpr std::string_view kShouTaoName = "手套";
  static constexpr std::string_view kQiangName = "枪";
  static constexpr std::string_view kNuName = "弩";
  static std::optional<std::string_view> WeaponKindName(SkillEnum kind);
  static std::optional<SkillEnum> WeaponKindOfName(std::string_view name);
  static constexpr std::string_view kWeaponKindSuffixA = "系武学";
  static constexpr std::string_view kWeaponKindSuffixB = "类兵器";
  // One of seven fixed texts, drawn from the shared generator.
  const std::string& PickRandomText();
  static constexpr std::array<std::string_view, 7> kRandomTexts = {
      "江湖路远，珍重。",     "刀光剑影，快意恩仇。", "侠之大者，为国为民。", "一壶浊酒，笑看风云。",
      "山高水长，后会有期。", "剑胆琴心，不负少年。", "天涯明月，照我归途。"};

  // The skill-book id list: a book's id at an even position, its fragment's at the next.
  const std::vector<std::string>& GetSkillBookIds() const { return skillBookIds_; }
  // Skill-book row n (from 1, as the labels of ItemIds are) of the registry's list.
  static std::string Book(int n);

  // listKey := the decimal position of the skill's name in the skill-book id list, or the
  // name itself when the list lacks it (also when the skill has no name).
  void AssignSkillListKey(Skill& skill) const;
  // A numeric key becomes the skill name at that position; any other text is returned as
  // it stands (also a number outside the list, so a bad saved key never reads past it).
  std::string ResolveSkillBookId(const std::string& key) const override;

  ItemDb(const ItemDb&) = delete;
  ItemDb& operator=(const ItemDb&) = delete;

 private:
  ItemDb();
  void BuildItemIdTables();
  // The record of the book id at a position of skillBookIds_, from that position's traits.
  std::shared_ptr<SkillBookItem> MakeBookAt(size_t position) const;

  std::vector<std::string> consumableIds_;
  std::vector<std::string> equipIds_;  // equipment, then the materials
  std::vector<std::string> chestIds_;
  std::vector<std::string> skillBookIds_;
  // Each book id's first position in skillBookIds_: every skill built looks its key up.
  std::unordered_map<std::string, size_t> skillBookIndex_;
  // Each id's first position in the other id tables, for the saved references.
  std::unordered_map<std::string, size_t> consumableIndex_;
  std::unordered_map<std::string, size_t> equipIndex_;
  std::unordered_map<std::string, size_t> chestIndex_;
  std::vector<std::string> randomTexts_;  // filled on first use
  // Per position of skillBookIds_, the traits of its id, made on its first record: a book's
  // traits come from constant rows alone, and a load makes every book of the bag anew.
  mutable std::vector<std::shared_ptr<const SkillBookTraits>> bookTraits_;
};

}  // namespace game
