#pragma once

// What the shared quantity dialog asks of whoever pays in the running mode: resources by
// their key (ResourceKeys) and the consumables of a bag, and the bag a bought item goes to.
// Each controller makes the one of its mode (GameCtl: the player record and the hero's bag;
// GameCtl2: the run team and its bag); the dialog itself knows no record.

#include <string>

namespace game {

class CostPayer {
 public:
  virtual ~CostPayer() = default;

  virtual bool CanPay(const std::string& key, int need) const = 0;
  // Charges the key when it can be paid; false (nothing charged) otherwise.
  virtual bool Pay(const std::string& key, int total) = 0;
  // Adds the amount (a negative one charges without a check); false for a key the holder
  // does not keep.
  virtual bool Add(const std::string& key, int amount) = 0;
  // At least count of the item among the bag's consumables; false without a bag.
  virtual bool HasItems(const std::string& itemId, int count) const = 0;
  virtual void TakeItems(const std::string& itemId, int count) = 0;
  // Puts amount of the item into the bag (equipment with affixes of its own); false
  // without a bag.
  virtual bool Grant(const std::string& itemId, int amount) = 0;
};

}  // namespace game
