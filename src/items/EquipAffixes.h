#pragma once

// The affixes of equipment: a weapon or an armour bought in a shop or dropped in a battle
// gets four rolled affixes (BWItem::RollAffixes) at the grade of the piece, keeps them as a
// record of its own, and may be forged while it has forges left. In battle a unit's stat
// table is the capped sum of its own table and the affixes of what it carries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Random;
}

namespace game {

class Bag;
class BWItem;
class GameCtl;
class ItemData;

namespace EquipAffixes {

// A weapon (not a hidden weapon) or an armour.
bool Takes(const ItemData& record);
// Rolls the piece's affixes once: nothing for a piece that is not equipment or has them.
void Roll(ItemData& record, engine::Random& rng);
// A seed for one acquisition that takes no draw from the shared generator, so that a
// purchase or a drop leaves the draws of the events after it as they were.
uint32_t SeedFor(std::string_view itemId, int64_t a, int64_t b);
// The seed of a piece coming into the bag: the id, the bag's state and its owner's silver
// and saves, so that each acquisition differs from the one before.
uint32_t SeedFor(std::string_view itemId, const Bag& bag);
// n pieces of the id into the bag, each equipment piece with affixes of its own (the seed
// advances per piece); other items are added as AddItemById does. The last record added.
std::shared_ptr<ItemData> AddRolled(Bag& bag, const std::string& itemId, int n, uint32_t seed);

// One forge step on the piece: the tip, or empty when it has no affixes or no forges left.
std::string Forge(ItemData& record, GameCtl* gameCtl);

// The table itself when the bag carries no piece with affixes; otherwise a new record of
// the table's special fields whose values are the capped sum of the table and the carried
// pieces' affixes, and whose affix list is the table's followed by theirs.
std::shared_ptr<BWItem> WithCarried(const std::shared_ptr<BWItem>& table, const Bag* bag);

// The treasure itself without a table; otherwise a new record of the treasure's special
// fields whose values are the capped sum of both and whose affix list is the table's
// followed by the treasure's.
std::shared_ptr<BWItem> WithTreasure(const std::shared_ptr<BWItem>& table, const std::shared_ptr<BWItem>& treasure);

}  // namespace EquipAffixes
}  // namespace game
