#pragma once

// The scenario handlers' link to the battle controller (BtlScenarioLink), installed by the
// start-up.

namespace game {

void InstallBattleScenarioLink();

}  // namespace game
