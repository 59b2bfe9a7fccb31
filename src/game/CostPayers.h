#pragma once

// The two modes' payers of the quantity dialog: the player record with the hero's bag, and
// the second mode's run team with its own bag.

#include <string>

#include "core/CostPayer.h"

namespace game {

class Bag;
class PlayerData;
class Team;

class PlayerCostPayer : public CostPayer {
 public:
  // bag may be null (a record without a hero).
  PlayerCostPayer(PlayerData& player, Bag* bag) : player_(player), bag_(bag) {}

  bool CanPay(const std::string& key, int need) const override;
  bool Pay(const std::string& key, int total) override;
  bool Add(const std::string& key, int amount) override;
  bool HasItems(const std::string& itemId, int count) const override;
  void TakeItems(const std::string& itemId, int count) override;
  bool Grant(const std::string& itemId, int amount) override;

 private:
  PlayerData& player_;
  Bag* bag_;
};

// The team keeps gold and food; every other resource reads as none held.
class TeamCostPayer : public CostPayer {
 public:
  explicit TeamCostPayer(Team& team) : team_(team) {}

  bool CanPay(const std::string& key, int need) const override;
  bool Pay(const std::string& key, int total) override;
  bool Add(const std::string& key, int amount) override;
  bool HasItems(const std::string& itemId, int count) const override;
  void TakeItems(const std::string& itemId, int count) override;
  bool Grant(const std::string& itemId, int amount) override;

 private:
  Team& team_;
};

}  // namespace game
