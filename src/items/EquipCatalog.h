#pragma once

// The equipment: 48 weapons (twelve lines of four ranks), 12 armour pieces (three lines
// of four ranks) and 7 hidden weapons. Each id makes a new record with its row's values;
// the catalogue also keeps the equipment lists by tier that a reward offers from.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillTypes.h"

namespace engine {
class Random;
}

namespace game {

class ItemData;

class EquipCatalog {
 public:
  using IdList = std::vector<std::string>;

  // The tier texts of the offer lists; any other text reads as the first tier.
  static constexpr std::string_view kTier1 = "Tier1";
  static constexpr std::string_view kTier2 = "Tier2";
  static constexpr std::string_view kTier3 = "Tier3";
  static constexpr int kTierCount = 3;

  static EquipCatalog& GetInstance();

  std::shared_ptr<ItemData> MakeEquip(const std::string& itemId) const { return BuildEquipById(itemId); }
  // The id of the kind's first weapon of the lowest rank; none for a kind without weapons.
  static std::optional<std::string_view> BasicWeaponId(SkillEnum kind);
  // A new record for the id, or null for an id that is not equipment.
  std::shared_ptr<ItemData> BuildEquipById(const std::string& itemId) const;

  // true: the tier's six crossbow, sword and sabre weapons in an order drawn from the
  // generator; false: the tier's three armour pieces in order.
  IdList BuildShopEquipList(bool weapons, std::string_view tier, engine::Random& rng);
  // Fills both list fields on the first call; later calls change nothing.
  void BuildStockLists();
  static void AddStockList(std::vector<IdList>& lists, const IdList& ids);

  // Per tier: the rank-k row of each weapon line, in line order (12 ids).
  std::vector<IdList> mainLists;
  // Per tier: the rank-k row of each armour line (3 ids).
  std::vector<IdList> secondLists;

  EquipCatalog(const EquipCatalog&) = delete;
  EquipCatalog& operator=(const EquipCatalog&) = delete;

 private:
  EquipCatalog() = default;
};

}  // namespace game
