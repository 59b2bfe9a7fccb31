/*
 * Switches to the scene named by kGameSceneName when Start runs.
 */
#include "game/BootLoader.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/GameScene.h"

namespace game {

void BootLoader::Start() { engine::SceneManager::LoadScene(std::string(kGameSceneName)); }

}  // namespace game
