#pragma once

// The task and story calls a battle makes (BtlTaskLink), installed by the start-up.

namespace game {

void InstallBattleTaskLink();

}  // namespace game
