#pragma once

// The chests: money bags, stat pills, tokens and keys, each a ChestItem that stacks by count.

#include <memory>
#include <string>
#include <vector>

namespace game {

class ItemData;

class ChestCatalog {
 public:
  static ChestCatalog& GetInstance();

  std::shared_ptr<ItemData> MakeChest(const std::string& itemId) const { return BuildChestById(itemId); }
  // A new record for the id, or null for an id this catalogue does not know.
  std::shared_ptr<ItemData> BuildChestById(const std::string& itemId) const;
  // The ids of the pills that have a recipe, in catalogue order: the crafting list's rows.
  static std::vector<std::string> PillRecipeIds();

  ChestCatalog(const ChestCatalog&) = delete;
  ChestCatalog& operator=(const ChestCatalog&) = delete;

 private:
  ChestCatalog() = default;
};

}  // namespace game
