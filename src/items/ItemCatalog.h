#pragma once

// The item catalogue's own state: its treasure, given to the player's leader, and its
// entries in the save table. So far the treasure's grade; the stat table grows here.

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace game {

class BWItem;

class ItemCatalog {
 public:
  // The entry of the save table: stored data depends on it, never change it.
  static constexpr const char* kSaveKeyGrade = "catBwGrade";

  static ItemCatalog& GetInstance();

  // The catalogue's treasure, made on first use.
  const std::shared_ptr<BWItem>& GetTreasure();
  // Gives the treasure to the running player's unit.
  void ApplyTableToLeader();
  void WriteSaveEntries(nlohmann::ordered_json& table);
  // Absent entries leave the catalogue unchanged.
  void LoadTableB(const nlohmann::ordered_json& table);
  // The same in two steps, so that a save is read whole before the catalogue changes:
  // the treasure the entries describe (none when absent), changing nothing; then the
  // catalogue takes it (none leaves it unchanged).
  static std::shared_ptr<BWItem> ReadTableB(const nlohmann::ordered_json& table);
  void AdoptTreasure(std::shared_ptr<BWItem> treasure);

  ItemCatalog(const ItemCatalog&) = delete;
  ItemCatalog& operator=(const ItemCatalog&) = delete;

 private:
  ItemCatalog() = default;
  std::shared_ptr<BWItem> treasure_;
};

}  // namespace game
