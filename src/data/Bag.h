#pragma once

// The items of one owner (a unit or a team), sorted into five lists by kind: items
// carried into battle, spare carriable items, consumables, skill books, and other items
// (money bags, pills). Records of one id stack in one record with a count; fragments
// join into books. Each list has a changed flag for the bag screen and a saved form: a
// list of "reference_count" texts.
//
// List numbers used by the operation names: 1 spare, 2 consumables, 3 carried,
// 4 skill books, 5 other.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemData.h"
#include "engine/Ref.h"

namespace engine {
class Random;
}

namespace game {

class GameCtl;
class PlayerData;
class Skill;
class SkillBookItem;

class Bag {
 public:
  // The separator of a saved entry's reference and count.
  static constexpr std::string_view kCountSeparator = "_";
  // Between a saved reference and its piece's affixes (BWItem::ToAffixText), when it has them.
  static constexpr char kAffixMark = '~';
  // A saved list equal to this (or empty) restores as an empty list.
  static constexpr std::string_view kEmptyListText = "[]";
  static constexpr std::string_view kAddTipHead = "获得 ";
  static constexpr std::string_view kAddTipCount = " ×";

  ItemList carriedItems;
  ItemList spareItems;
  ItemList consumables;
  std::vector<std::shared_ptr<SkillBookItem>> skillBooks;
  ItemList otherItems;
  std::vector<std::string> carriedTexts;
  std::vector<std::string> spareTexts;
  std::vector<std::string> consumableTexts;
  std::vector<std::string> skillBookTexts;
  std::vector<std::string> otherTexts;
  bool carriedChanged = true;
  bool skillBooksChanged = true;
  bool spareChanged = true;
  bool consumablesChanged = true;
  bool otherChanged = true;
  // Given to weapons entering the carried or spare list; it outlives the bag.
  engine::Ref<PlayerData> owner;

  // ---- Adding ----
  // Sorts the record into its list; returns the record that now stands for it (see the
  // rules in Bag.cpp).
  std::shared_ptr<ItemData> AddItemToBag(const std::shared_ptr<ItemData>& record, int n);
  // Null for an empty id; an id no catalogue knows becomes a skill book.
  std::shared_ptr<ItemData> AddItemById(const std::string& itemId, int n);
  std::shared_ptr<ItemData> AddItemWithTip(GameCtl* ctl, const std::string& itemId, int n);

  // ---- Finding: the first record of the id whose count is at least n ----
  std::shared_ptr<ItemData> FindItemInList2(std::string_view itemId, int n) const;
  std::shared_ptr<ItemData> FindSpare(std::string_view itemId, int n) const;
  std::shared_ptr<ItemData> FindItemInList5Alt(std::string_view itemId, int n) const;
  std::shared_ptr<ItemData> FindItemInList3(std::string_view itemId, int n) const;
  std::shared_ptr<SkillBookItem> FindItemInList4Alt(std::string_view itemId, int n) const;
  // Consumables, spare, other, carried, skill books.
  std::shared_ptr<ItemData> FindItemAnyList(std::string_view itemId, int n) const;
  // The first armour of the carried list.
  std::shared_ptr<ItemData> WalkList3() const;
  int CountList3() const { return static_cast<int>(carriedItems.size()); }
  // A consumable or spare record at random (null source: the engine's global source).
  std::shared_ptr<ItemData> PickRandomItem(engine::Random* source = nullptr) const;

  // ---- Taking by id (count falls by n; the record leaves at 0 or below) ----
  std::shared_ptr<ItemData> TakeFromList2(std::string_view itemId, int n);
  std::shared_ptr<ItemData> TakeSpare(std::string_view itemId, int n);
  std::shared_ptr<ItemData> TakeOther(std::string_view itemId, int n);
  std::shared_ptr<ItemData> TakeCarried(std::string_view itemId, int n);
  std::shared_ptr<SkillBookItem> TakeSkillBook(std::string_view itemId, int n);
  // Consumables, else spare, else other, else carried; never skill books.
  std::shared_ptr<ItemData> TakeItemById(std::string_view itemId, int n);
  // n from the stack FindItemAnyList finds (at least n, in its list order); none, and
  // nothing taken, when no list holds that many.
  std::shared_ptr<ItemData> TakeFoundItem(std::string_view itemId, int n);

  // ---- Removing a known record (it leaves below 1) ----
  std::shared_ptr<ItemData> RemoveCountList2(const std::shared_ptr<ItemData>& record, int n);
  std::shared_ptr<ItemData> RemoveCountList5(const std::shared_ptr<ItemData>& record, int n);
  void RemoveCount(const std::shared_ptr<ItemData>& record, int n);

  // ---- Moving between spare and carried (the screen tests the limits first) ----
  std::shared_ptr<ItemData> MoveToList3(const std::shared_ptr<ItemData>& record);
  std::shared_ptr<ItemData> MoveToList1(const std::shared_ptr<ItemData>& record);

  // ---- The carried list's rules ----
  enum class MoveRefusal { None, CarriedFull, SecondArmour, LastWeapon, BattleKeepsCarried };
  // A spare item may be carried while the carried list has room (StaticTuning::bagListCap),
  // and an armour only while no armour is carried.
  MoveRefusal CarryRefusal(const ItemData& record) const;
  // A carried item may go back to the spare list unless the battle keeps the carried list,
  // or it is the last weapon carried (hidden weapons never count as one).
  MoveRefusal SpareRefusal(const ItemData& record, bool battleKeepsCarried) const;
  // The moves themselves, made only when allowed; the refusal when not.
  MoveRefusal Carry(const std::shared_ptr<ItemData>& record);
  MoveRefusal Spare(const std::shared_ptr<ItemData>& record, bool battleKeepsCarried);

  // ---- Skill books of a slot skill ----
  // Books of its name a skill of that level takes to rise one level (from level 8 up).
  static int BooksForUpgrade(int level) { return 3 * level - 21; }
  // Takes the books and puts the skill at the start of its next level; false, and nothing
  // changes, while the bag holds fewer.
  bool UpgradeSkillWithBooks(Skill& skill);

  // ---- Saved form: each fills its text list and returns it as a JSON array text ----
  std::string CarriedToText();
  std::string SpareToText();
  std::string ConsumablesToText();
  std::string OtherToText();
  std::string SkillBooksToText();
  // Rebuilds the five lists from the text lists, as written (no stacking, no limits). A
  // run's special item, saved as its key alone, comes back as the item stored under the
  // key (RunState), keeping the key.
  void RestoreFromTexts(PlayerData* player);
  // A saved list text back to its texts: empty for an empty text or the empty-list text;
  // entries that are not texts are passed over. A text that is not a JSON list throws
  // InvalidValueError.
  static std::vector<std::string> ParseListText(std::string_view text);

 private:
  std::shared_ptr<ItemData> AddSkillBook(const std::shared_ptr<SkillBookItem>& book, int n);
  std::shared_ptr<ItemData> MergeFragments(const std::shared_ptr<SkillBookItem>& stack, const SkillBookItem& given,
                                           int n);
  std::shared_ptr<ItemData> ConvertFragments(const std::shared_ptr<SkillBookItem>& book, int n);
  void GiveOwner(ItemData& record) const;
};

}  // namespace game
