#pragma once

// The item rules a battle uses (BtlItemRules), installed by the start-up.

namespace game {

void InstallBattleItemRules();

}  // namespace game
