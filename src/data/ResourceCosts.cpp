/*
 * Looks up a resource key in a fixed table and charges the running player through the matching
 * row. Each row pairs the key with its short tip, a reader for the held amount and a function that
 * takes the charge. Spend checks the reader before it charges, so a refused price changes nothing.
 */
#include "data/ResourceCosts.h"

#include <string>

#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"

namespace game {

namespace {

struct CostRow {
  std::string_view key;
  std::string_view shortTip;
  int (*held)(const PlayerData&);
  void (*charge)(PlayerData&, int);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of CostRow.
// Each charge takes a positive amount and negates it itself, so callers must not pass a negated
// price.
const CostRow kRows[] = {
    {ResourceKeys::kYc, "药材不足", [](const PlayerData& d) { return d.GetStoredInt4(); },
     [](PlayerData& d, int n) { d.AddStoredInt4Capped(-n, true); }},
    {ResourceKeys::kYl, ResourceCosts::kYlShortTip, [](const PlayerData& d) { return d.GetStoredInt1(); },
     [](PlayerData& d, int n) { d.AddStoredInt1Capped(-n, true, true); }},
    {ResourceKeys::kMc, "木材不足", [](const PlayerData& d) { return d.GetStoredInt3(); },
     [](PlayerData& d, int n) { d.AddStoredInt3Capped(-n, true); }},
    {ResourceKeys::kTimed, "体力不足", [](const PlayerData& d) { return d.GetStoredInt17(); },
     [](PlayerData& d, int n) { d.AddStoredInt17Capped(-n, true); }},
    {ResourceCosts::kCoinsKey, "元宝不足", [](const PlayerData& d) { return d.GetStoredInt5(); },
     [](PlayerData& d, int n) { d.AddStoredInt5Logged(-n, true); }},
    {ResourceKeys::kSw, "粮食不足", [](const PlayerData& d) { return d.GetStoredInt2(); },
     [](PlayerData& d, int n) { d.AddStoredInt2Capped(-n, true); }},
    {ResourceCosts::kZhenqiKey, ResourceCosts::kZhenqiShortTip, [](const PlayerData& d) { return d.GetNumberText77(); },
     [](PlayerData& d, int n) { d.AddToNumberText(-n); }},
};

}  // namespace

bool ResourceCosts::Spend(std::string_view key, int amount) {
  GameCtl* ctl = GameCtl::instance.Get();
  // Without a running player the answer is false and no tip appears, as for an unknown key.
  if (ctl == nullptr || !ctl->playerData) return false;
  for (const CostRow& row : kRows) {
    if (row.key != key) continue;
    PlayerData& data = *ctl->playerData;
    // Holding exactly the price is enough: 600 held pays 600, while 599 shows the tip.
    if (row.held(data) < amount) {
      if (ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(row.shortTip));
      return false;
    }
    row.charge(data, amount);
    return true;
  }
  return false;
}

}  // namespace game
