#pragma once

// The scenes of the game, registered with the platform layer: the boot scene (whose
// only script loads the game scene) and the game scene with the main controller and its
// screens.
//
//   game::RegisterGameScenes();                              // before the first frame
//   engine::SceneManager::LoadScene(std::string(game::kBootSceneName));

#include <string_view>

namespace game {

inline constexpr std::string_view kBootSceneName = "Boot";
inline constexpr std::string_view kGameSceneName = "Game";

// Registers both scenes; returns the name of the one to boot first.
std::string_view RegisterGameScenes();

}  // namespace game
