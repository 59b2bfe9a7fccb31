#pragma once

// The scenes of the game, registered with the platform layer: the boot scene (whose
// only script loads the game scene), the game scene with the main controller and its
// screens, and the second mode's scene (kSecondSceneName, game/GameCtl2Scene.h).
//
//   game::RegisterGameScenes();                              // before the first frame
//   engine::SceneManager::LoadScene(std::string(game::kBootSceneName));

#include <string_view>

#include "core/CoreKeys.h"

namespace game {

inline constexpr std::string_view kBootSceneName = "Boot";
using CoreKeys::kGameSceneName;

// Registers the three scenes; returns the name of the one to boot first.
std::string_view RegisterGameScenes();

}  // namespace game
