#pragma once

// Catalogue ids and small helpers shared by the item and bag tests.

#include <memory>
#include <string>

#include "data/SkillBookItem.h"
#include "items/ItemDb.h"
#include "skills/SkillCatalogue.h"

namespace game::test {

// Ids of the item catalogue, by kind.
namespace ids {
inline const std::string kSword = "铁剑";
inline const std::string kBlade = "钢刀";
inline const std::string kSpear = "长枪";
inline const std::string kGrownSword = "倚天剑";   // grade 4
inline const std::string kKnife = "飞刀";          // hidden weapon
inline const std::string kCloth = "布衣";          // armour
inline const std::string kSpikeArmour = "软猬甲";  // armour
inline const std::string kHealItem = "金疮药";     // battle item, heals 25 percent
inline const std::string kDrunkItem = "迷魂酒";    // battle item, zui
inline const std::string kCureItem = "解毒丹";     // battle item, jie
inline const std::string kBread = "馒头";          // consumable
inline const std::string kWine = "女儿红";         // consumable
}  // namespace ids

inline std::string NameOf(TJEnum id) { return SkillCatalogue::NameOf(id); }
// A move of grade 1: its fragments join ten at a time.
inline std::string TenFragmentBook() { return NameOf(TJEnum::ZS_CYJF); }
inline std::string FragmentOf(const std::string& book) { return book + std::string(SkillBookItem::kFragmentSuffix); }

inline std::shared_ptr<ItemData> Make(const std::string& id) { return ItemDb::GetInstanceItemDb().CreateItem(id); }

}  // namespace game::test
