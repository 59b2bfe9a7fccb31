#pragma once

// Scenes: code that builds a scene's objects, registered under the scene's name.
//
//   engine::SceneManager::Register("Game", [] {
//     auto* root = engine::Object::Create("GameCtl");
//     root->AddComponent<GameCtl>();
//   });
//   engine::SceneManager::LoadScene("Game");   // at the end of this frame: the old scene's
//                                              // objects are destroyed (except those kept with
//                                              // Object::DontDestroyOnLoad), then the builder runs
//
// The builder runs inside a BuildScope: Awake/OnEnable of its behaviours follow once it returns.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // A second registration under one name replaces the first.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // The registered names, sorted.
  static std::vector<std::string> Names();
  // Asks for a load at the end of the frame; the last request of a frame wins.
  // Returns false (and changes nothing) for an unknown name.
  static bool LoadScene(const std::string& name);
  static bool IsLoadPending() { return !pending_.empty(); }
  // The name of the scene last loaded ("" before any).
  static const std::string& ActiveSceneName() { return active_; }

 private:
  friend class Object;
  friend class Engine;
  // The engine's end-of-frame step.
  static void ProcessPendingLoad();
  static void Clear();
  static std::vector<std::shared_ptr<Object>>& RootList() { return roots_; }

  static inline std::map<std::string, Builder> builders_;
  static inline std::vector<std::shared_ptr<Object>> roots_;
  static inline std::string active_;
  static inline std::string pending_;
};

}  // namespace engine
