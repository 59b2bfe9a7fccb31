#pragma once

// The consumables: gifts, wares and food that stack in the bag by count. Each id makes a
// new record with its row's fixed values.

#include <memory>
#include <string>

namespace game {

class ItemData;

class ConsumableCatalog {
 public:
  static ConsumableCatalog& GetConsumableCatalog();

  std::shared_ptr<ItemData> FindConsumable(const std::string& itemId) const { return BuildConsumableById(itemId); }
  // A new record for the id, or null for an id that is not a consumable.
  std::shared_ptr<ItemData> BuildConsumableById(const std::string& itemId) const;

  ConsumableCatalog(const ConsumableCatalog&) = delete;
  ConsumableCatalog& operator=(const ConsumableCatalog&) = delete;

 private:
  ConsumableCatalog() = default;
};

}  // namespace game
