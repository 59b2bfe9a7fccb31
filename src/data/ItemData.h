#pragma once

// Any item a unit can own, carry, use or sell. The item catalogues fill a record from an
// item id; bags keep records in lists with a count; battles use them on units. Plain
// consumables and map resources are bare ItemData records; the kinds with rules of
// their own derive from it.
//
// Records are shared by std::shared_ptr (a bag list, a reward list, a battle unit).
// Texts that are "none" at creation are held as the empty string.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillTypes.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace game {

class ItemUseTarget;
class BWItem;

// Kind tag of an item. Values are stored: never reorder.
enum class ItemsType : int {
  Unknow = 0,
  Weapon = 1,
  Armor = 2,
  Recovery = 3,
  ZY = 4,
};

class ItemData : public std::enable_shared_from_this<ItemData> {
 public:
  // The four grade texts of consumables, lowest first; the first is the default.
  static constexpr std::string_view kGradeTexts[4] = {"凡品", "良品", "上品", "极品"};
  // Separator of the entries of a recipe, and of an id and its count inside one entry.
  static constexpr std::string_view kRecipeEntrySeparator = "+";
  static constexpr std::string_view kRecipeCountSeparator = "×";

  ItemData() = default;
  virtual ~ItemData();
  ItemData(const ItemData&) = delete;
  ItemData& operator=(const ItemData&) = delete;

  // ---- Virtual operations, in slot order ----
  virtual int GetAmount() const { return amount; }
  virtual std::string GetDesc() const { return desc; }
  // Uses the item on a unit of the battle; true when it had an effect.
  virtual bool UseOn(ItemUseTarget* target);

  std::string GetShownText() const { return shownName.empty() ? id : shownName; }
  // What one piece sells for at the bag screen: half the value (skill books sell by their
  // own price, SkillBookItem::GetSalePrice).
  int GetSaleUnitPrice() const;

  int GetStoredInt2() const { return count; }
  void SetStoredInt2(int value) { count = value; }
  // count + amount, without any bound.
  void AddCount(int value) { count += value; }
  int GetStoredInt3() const { return specialValue; }
  void SetStoredInt3(int value) { specialValue = value; }
  void SetStoredInt7(int value) { amount = value; }
  int GetStoredInt8() const { return amount2; }
  void SetStoredInt8(int value) { amount2 = value; }
  void SetStoredInt9(int value) { amount3 = value; }
  int GetStoredInt10() const { return price; }
  void SetStoredInt10(int value) { price = value; }

  // ---- Fields ----
  std::string id;
  int count = 1;
  int specialValue = 0;
  float rate = 0.0f;
  float critDamage = 0.0f;
  int amount = 0;
  int amount2 = 0;
  int amount3 = 0;
  int price = 0;
  bool carriable = true;
  bool isChest = false;
  bool noUse = false;
  std::string desc;
  std::string category;
  bool noTrain = false;
  std::string gradeText{kGradeTexts[0]};
  ItemsType itemsType = ItemsType::Unknow;
  engine::Ref<engine::Image> btnImage;  // the battle screen's own
  std::string shownName;
  std::string prefsKey;
  bool used = false;
  std::string recipe;
  int listIndex = -1;
  std::string sourceCities;
  SkillEnum weaponKind = SkillEnum::Normal;
  int grade = 1;
  // The rolled affixes of a piece of equipment bought or dropped, or none; such a piece
  // never joins a stack.
  std::shared_ptr<BWItem> affixRecord;
};

using ItemList = std::vector<std::shared_ptr<ItemData>>;

}  // namespace game
