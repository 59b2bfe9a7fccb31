/*
 * Loads the game scene by name as soon as this behaviour starts.
 */
#include "core/BootLoader.h"

#include <string>

#include "core/GameScene.h"
#include "engine/SceneManager.h"

namespace game {

void BootLoader::Start() { engine::SceneManager::LoadScene(std::string(kGameSceneName)); }

}  // namespace game
