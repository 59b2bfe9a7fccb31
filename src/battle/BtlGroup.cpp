#include "battle/BtlGroup.h"

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"

namespace game {

BtlUnit* BtlGroup::FindFirstAlive() const {
  for (const auto& ref : units) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->IsAlive()) return u;
  }
  return nullptr;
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
