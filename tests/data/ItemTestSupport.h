#pragma once

// Catalogue ids and small helpers shared by the item and bag tests.

#include <memory>
#include <string>

#include "data/ItemIds.h"
#include "data/SkillBookItem.h"
#include "items/ItemDb.h"
#include "skills/SkillCatalogue.h"

namespace game::test {

// Ids of the item catalogues, by role.
namespace ids {
inline const std::string kSword{ItemIds::Equip(9)};
inline const std::string kBlade{ItemIds::Equip(17)};
inline const std::string kSpear{ItemIds::Equip(25)};
inline const std::string kGrownSword{ItemIds::Equip(16)};   // rank 4
inline const std::string kKnife{ItemIds::Equip(62)};        // hidden weapon
inline const std::string kCloth{ItemIds::Equip(57)};        // armour
inline const std::string kSpikeArmour{ItemIds::Equip(54)};  // armour
inline const std::string kHealItem{ItemIds::Equip(73)};     // battle item, heals 25 percent
inline const std::string kDrunkItem{ItemIds::Equip(68)};    // battle item, zui
inline const std::string kCureItem{ItemIds::Equip(74)};     // battle item, jie
inline const std::string kBread{ItemIds::Cons(9)};          // consumable
inline const std::string kWine{ItemIds::Cons(19)};          // consumable
}  // namespace ids

inline std::string NameOf(TJEnum id) { return SkillCatalogue::NameOf(id); }
// A move of grade 1: its fragments join ten at a time.
inline std::string TenFragmentBook() { return NameOf(TJEnum::ZS_CYJF); }
inline std::string FragmentOf(const std::string& book) { return book + std::string(SkillBookItem::kFragmentSuffix); }

inline std::shared_ptr<ItemData> Make(const std::string& id) { return ItemDb::GetInstanceItemDb().CreateItem(id); }

}  // namespace game::test
