#pragma once

// Which scene the front-end boots, and the one place where the game's scenes get registered.
//
//   std::string first = app::SceneBoot::RegisterScenes();   // once, before the loop runs
//   engine::SceneManager::LoadScene(first);
//
// Until the game registers scenes of its own, the front-end boots a placeholder scene whose
// only panel says so.

#include <string>

namespace app {

class SceneBoot {
 public:
  static constexpr const char* kPlaceholderScene = "NoGameScene";
  static constexpr const char* kPlaceholderText = "No game scene is registered yet.";

  // Registers every scene the game has and returns the name of the first one to load.
  static std::string RegisterScenes();
  // A root "Canvas" with one panel "Notice" holding kPlaceholderText.
  static void RegisterPlaceholder();
};

}  // namespace app
