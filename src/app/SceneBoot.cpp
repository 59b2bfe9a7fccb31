#include "app/SceneBoot.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"

namespace app {

std::string SceneBoot::RegisterScenes() {
  // The game's scene registration goes here; it names its own first scene.
  RegisterPlaceholder();
  return kPlaceholderScene;
}

void SceneBoot::RegisterPlaceholder() {
  engine::SceneManager::Register(kPlaceholderScene, [] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->CreateChild("Notice")->AddComponent<engine::Text>(kPlaceholderText);
  });
}

}  // namespace app
