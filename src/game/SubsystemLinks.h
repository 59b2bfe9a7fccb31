#pragma once

// The calls the lower folders make of the higher ones through the seams they own
// (OnlineServices, GoalProgress, the kinds of city's arrival events): installed once at
// start-up by RegisterGameScenes, and by the test reset in the same way.

namespace game {

void InstallSubsystemLinks();

}  // namespace game
