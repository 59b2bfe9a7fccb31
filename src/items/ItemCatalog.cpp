/*
 * Holds one treasure for the whole process, saves only its grade and builds a new treasure from
 * that grade on load. Adopting a treasure replaces just the catalogue's pointer, so the leader is
 * given it by the next ApplyTableToLeader.
 */
#include "items/ItemCatalog.h"

#include <nlohmann/json.hpp>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/UnitData.h"
#include "items/BWItem.h"

namespace game {

ItemCatalog& ItemCatalog::GetInstance() {
  static ItemCatalog catalog;
  return catalog;
}

const std::shared_ptr<BWItem>& ItemCatalog::GetTreasure() {
  if (!treasure_) treasure_ = BWItem::CreateWithGrade(1);
  return treasure_;
}

void ItemCatalog::ApplyTableToLeader() {
  if (GameCtl::instance == nullptr) return;
  if (auto unit = GameCtl::instance->GetPlayerUnit()) unit->SetBaoWu(GetTreasure());
}

// GetTreasure makes the treasure if needed, so saving before its first use still writes a grade.
void ItemCatalog::WriteSaveEntries(nlohmann::ordered_json& table) { table[kSaveKeyGrade] = GetTreasure()->grade; }

std::shared_ptr<BWItem> ItemCatalog::ReadTableB(const nlohmann::ordered_json& table) {
  if (!table.is_object() || !table.contains(kSaveKeyGrade)) return nullptr;
  return BWItem::CreateWithGrade(Utils::ParseIntOr(table, kSaveKeyGrade, 1));
}

void ItemCatalog::AdoptTreasure(std::shared_ptr<BWItem> treasure) {
  if (treasure) treasure_ = std::move(treasure);
}

void ItemCatalog::LoadTableB(const nlohmann::ordered_json& table) { AdoptTreasure(ReadTableB(table)); }

}  // namespace game
