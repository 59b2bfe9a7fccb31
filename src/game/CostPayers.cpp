/*
 * Lets costs be checked, paid and refunded the same way against either the player's data or a run
 * team. Each controller's MakeCostPayer picks the matching payer, and both payers share the bag
 * helpers for items. Checking and taking items are separate calls, so callers ask HasItems before
 * TakeItems, whereas a team's Pay checks the balance itself.
 */
#include "game/CostPayers.h"

#include <memory>

#include "core/GameCtl.h"
#include "core/GameCtl2.h"
#include "core/ResourceKeys.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "items/EquipAffixes.h"

namespace game {

namespace {

// A missing bag holds nothing, so the answer is false even for a count of 0.
bool BagHas(const Bag* bag, const std::string& itemId, int count) {
  return bag != nullptr && bag->FindItemInList2(itemId, count) != nullptr;
}

void BagTake(Bag* bag, const std::string& itemId, int count) {
  if (bag != nullptr) bag->TakeFromList2(itemId, count);
}

// False only when there is no bag; the result of adding is not looked at.
bool BagGrant(Bag* bag, const std::string& itemId, int amount) {
  if (bag == nullptr) return false;
  // The seed is worked out from the bag as it stands before the new items go in.
  EquipAffixes::AddRolled(*bag, itemId, amount, EquipAffixes::SeedFor(itemId, *bag));
  return true;
}

// What the run team holds of a resource key; 0 for a key it does not keep.
int TeamHolds(const Team& team, std::string_view key) {
  if (key == ResourceKeys::kYl) return team.GetNumberText10();
  if (key == ResourceKeys::kSw) return team.GetNumberText11();
  return 0;
}

}  // namespace

bool PlayerCostPayer::CanPay(const std::string& key, int need) const { return player_.CanPay(key, need); }
bool PlayerCostPayer::Pay(const std::string& key, int total) { return player_.Pay(key, total); }
bool PlayerCostPayer::Add(const std::string& key, int amount) { return player_.AddResource(key, amount); }
bool PlayerCostPayer::HasItems(const std::string& itemId, int count) const { return BagHas(bag_, itemId, count); }
void PlayerCostPayer::TakeItems(const std::string& itemId, int count) { BagTake(bag_, itemId, count); }
bool PlayerCostPayer::Grant(const std::string& itemId, int amount) { return BagGrant(bag_, itemId, amount); }

bool TeamCostPayer::CanPay(const std::string& key, int need) const {
  // A need of 0 or less passes for any key, even one the team does not keep; a positive need for
  // such a key fails, as TeamHolds gives 0.
  return need <= 0 || TeamHolds(team_, key) >= need;
}

bool TeamCostPayer::Pay(const std::string& key, int total) {
  // Checked before anything is taken, so a refused payment leaves the team unchanged: holding 30,
  // a total of 40 returns false and a total of 20 adds -20.
  if (!CanPay(key, total)) return false;
  team_.AddResource(key, -total);
  return true;
}

bool TeamCostPayer::Add(const std::string& key, int amount) { return team_.AddResource(key, amount); }
bool TeamCostPayer::HasItems(const std::string& itemId, int count) const {
  return BagHas(&team_.GetBag(), itemId, count);
}
void TeamCostPayer::TakeItems(const std::string& itemId, int count) { BagTake(&team_.GetBag(), itemId, count); }
bool TeamCostPayer::Grant(const std::string& itemId, int amount) { return BagGrant(&team_.GetBag(), itemId, amount); }

// Null without player data, so callers must check. Without a hero the payer still handles
// resources but finds no items. The bag goes in as a raw pointer, which does not keep it alive.
std::unique_ptr<CostPayer> GameCtl::MakeCostPayer() const {
  if (!playerData) return nullptr;
  std::shared_ptr<UnitData> hero = GetPlayerUnit();
  return std::make_unique<PlayerCostPayer>(*playerData, hero ? hero->bag.get() : nullptr);
}

std::unique_ptr<CostPayer> GameCtl2::MakeCostPayer() const {
  if (!team) return nullptr;
  return std::make_unique<TeamCostPayer>(*team);
}

}  // namespace game
