#include "battle/BtlGroup.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"

namespace game {

BtlUnit* BtlGroup::FindFirstAlive() const {
  for (const auto& ref : units) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->IsAlive()) return u;
  }
  return nullptr;
}

std::vector<std::string> BtlGroup::DrawUnitSkills() {
  std::vector<std::string> entries;
  const auto& poolA = GameGlobals::drawPoolA;
  for (int i = 0; i < 4; ++i) {
    std::string entry(poolA[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(poolA.size())))]);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
  }
  const auto& poolB = GameGlobals::drawPoolB;
  entries.emplace_back(poolB[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(poolB.size())))]);
  return entries;
}

BtlUnit* BtlGroup::FindTarget(const BtlUnit* unit, int /*flag*/) const {
  if (btlCtl == nullptr || unit == nullptr) return nullptr;
  BtlUnit* best = nullptr;
  float bestDistance = 0.0f;
  for (BtlUnit* u : btlCtl->ActiveUnits()) {
    if (u->group == this || !u->IsAlive() || u->id == unit->id) continue;
    const float d = unit->DistanceTo(*u);
    if (best == nullptr || d < bestDistance) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
