// The holdings upgrades: the stocks' storage levels and the three training levels, their
// prices and their payment.

#include <array>

#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/Truncate.h"
#include "data/UnitData.h"

namespace game {

namespace {

using U = PlayerData::Upgrade;
namespace R = ResourceKeys;

// UpgradePayers hands out views of these arrays, so they need static storage. The order inside an
// array decides which short stock BuyUpgrade names first.
constexpr std::array<std::string_view, 1> kMcOnly = {R::kMc};
constexpr std::array<std::string_view, 2> kMcYl = {R::kMc, R::kYl};
constexpr std::array<std::string_view, 2> kMcYc = {R::kMc, R::kYc};
constexpr std::array<std::string_view, 4> kAllStocks = {R::kSw, R::kYl, R::kMc, R::kYc};

}  // namespace

int PlayerData::GetUpgradeLevel(Upgrade upgrade) const {
  switch (upgrade) {
    case U::StorageSw:
      return lvSw;
    case U::StorageYl:
      return lvYl;
    case U::StorageMc:
      return lvMc;
    case U::StorageYc:
      return lvYc;
    case U::Zs:
      return lvSkillGainA;
    case U::Sf:
      return lvSkillGainB;
    case U::Yst:
      return lvTimed;
  }
  return 0;
}

// Prices the next step from the level held now. At level 2 a Zs or Sf step costs 2 * 2 * 1000 +
// 500 = 4500, Yst costs (100 + 50) * 2 + 1000 = 1300, and the default formula gives (200 + 500) *
// 2 + 500 = 1900.
int PlayerData::GetUpgradeCost(Upgrade upgrade) const {
  const int l = GetUpgradeLevel(upgrade);
  switch (upgrade) {
    case U::StorageMc:
      // Follows the stock's current cap instead of l: a cap of 5000 gives 1500.
      return trunc::ToInt(static_cast<float>(GetResource3Cap()) * 0.3f);
    case U::Zs:
    case U::Sf:
      return l * l * 1000 + 500;
    case U::Yst:
      return (l * 50 + 50) * l + 1000;
    default:
      return (l * 100 + 500) * l + 500;
  }
}

std::span<const std::string_view> PlayerData::UpgradePayers(Upgrade upgrade) {
  switch (upgrade) {
    case U::Zs:
      return kMcYl;
    case U::Sf:
      return kMcYc;
    case U::Yst:
      return kAllStocks;
    default:
      return kMcOnly;
  }
}

// Returns the key of the first payer that is short, or nullopt once the upgrade is bought. Each
// payer owes the full cost, not a share: an Yst step at 1300 takes 1300 from all four stocks.
std::optional<std::string_view> PlayerData::BuyUpgrade(Upgrade upgrade) {
  const int cost = GetUpgradeCost(upgrade);
  const auto payers = UpgradePayers(upgrade);
  for (std::string_view key : payers)
    if (GetResource(key) < cost) return key;
  // Charging starts only after all payers passed the check, so a refusal leaves the stocks
  // untouched.
  for (std::string_view key : payers) {
    if (key == R::kYl)
      AddStoredInt1Capped(-cost, true, true);
    else
      AddResource(key, -cost);
  }
  switch (upgrade) {
    case U::StorageSw:
      AddResourceP(1);
      break;
    case U::StorageYl:
      AddResourceO(1);
      break;
    case U::StorageMc:
      AddResourceQ(1);
      break;
    case U::StorageYc:
      AddResourceR(1);
      break;
    case U::Zs:
      AddResourceT(1);
      break;
    case U::Sf:
      AddResourceU(1);
      break;
    case U::Yst:
      AddResourceS(1);
      break;
  }
  return std::nullopt;
}

int PlayerData::GetTimedGainPerMinute() const {
  // Without a hero the rate falls back to 1. A value of 2 with lvTimed 10 gives 1.5 * 10 = 15.
  const float rank = hero ? static_cast<float>(hero->GetStoredInt47()) : 0.0f;
  return trunc::ToInt((rank * 0.25f + 1.0f) * static_cast<float>(lvTimed));
}

}  // namespace game
