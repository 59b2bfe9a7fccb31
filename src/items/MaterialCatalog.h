#pragma once

// The battle items (the thirteen materials of the equipment id table) and the resources
// that lie on battle maps. Every record has the weapon kind YA.

#include <memory>
#include <string>

namespace game {

class ItemData;

class MaterialCatalog {
 public:
  static MaterialCatalog& GetInstance();

  std::shared_ptr<ItemData> MakeMaterial(const std::string& itemId) const { return BuildMaterialById(itemId); }
  // A new record for the id, or null for an id this catalogue does not know.
  std::shared_ptr<ItemData> BuildMaterialById(const std::string& itemId) const;

  MaterialCatalog(const MaterialCatalog&) = delete;
  MaterialCatalog& operator=(const MaterialCatalog&) = delete;

 private:
  MaterialCatalog() = default;
};

}  // namespace game
