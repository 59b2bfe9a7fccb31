#include "app/SceneBoot.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "game/GameScene.h"

namespace app {

std::string SceneBoot::RegisterScenes() {
  // The placeholder stays registered so that a session can still be started without the game.
  RegisterPlaceholder();
  return std::string(game::RegisterGameScenes());
}

void SceneBoot::RegisterPlaceholder() {
  engine::SceneManager::Register(kPlaceholderScene, [] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->CreateChild("Notice")->AddComponent<engine::Text>(kPlaceholderText);
  });
}

}  // namespace app
