#pragma once

// Which scene the front-end boots, and the one place where the game's scenes get registered.
//
//   std::string first = app::SceneBoot::RegisterScenes();   // once, before the loop runs
//   engine::SceneManager::LoadScene(first);
//
// The game names its own first scene; the placeholder scene (whose only panel says that no
// game scene is registered) is there for sessions without one.

#include <string>

namespace app {

class SceneBoot {
 public:
  static constexpr const char* kPlaceholderScene = "NoGameScene";
  static constexpr const char* kPlaceholderText = "No game scene is registered yet.";

  // Registers every scene the game has (and the placeholder) and returns the name of the
  // first one to load.
  static std::string RegisterScenes();
  // A root "Canvas" with one panel "Notice" holding kPlaceholderText.
  static void RegisterPlaceholder();
};

}  // namespace app
