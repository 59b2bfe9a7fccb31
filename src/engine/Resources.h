#pragma once

// Named resources: object templates (builders), sprites and sound clips. Names may carry
// folders: "prefabs/units/Hero". Registrations survive Engine::Reset.
//
//   engine::Resources::RegisterTemplate("prefabs/Coin", [](engine::Object& root) {
//     root.AddComponent<engine::Image>("icons/coin");
//   });
//   engine::Object* coin = engine::Resources::Instantiate("prefabs/Coin", parent);  // named "Coin"
//   engine::Resources::RegisterSprite("icons/coin", 64, 64);
//   const engine::Sprite* s = engine::Resources::LoadSprite("icons/none");   // null: missing
//   for (auto& name : engine::Resources::TemplatesIn("prefabs")) ...        // the folder, deep
//
// Instantiate runs the builder inside a BuildScope, so Awake/OnEnable see the built tree.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;

struct Sprite {
  std::string name;
  float width = 0, height = 0;
};

struct SoundClip {
  std::string name;
  double length = 0;  // seconds
};

class Resources {
 public:
  using TemplateBuilder = std::function<void(Object& root)>;

  // A second registration under one name replaces the first.
  static void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  static bool HasTemplate(const std::string& name);
  // A fresh tree under parent (a scene root when null), its root named after the last part of
  // the name; null for an unknown name.
  static Object* Instantiate(const std::string& name, Object* parent = nullptr);

  static void RegisterSprite(const std::string& name, float width = 0, float height = 0);
  static const Sprite* LoadSprite(const std::string& name);
  static void RegisterSound(const std::string& name, double lengthSeconds = 0);
  static const SoundClip* LoadSound(const std::string& name);

  // Full names of everything registered in a folder and its subfolders, in name order.
  static std::vector<std::string> TemplatesIn(const std::string& folder);
  static std::vector<std::string> SpritesIn(const std::string& folder);
  static std::vector<std::string> SoundsIn(const std::string& folder);
  // The part of a name after its last '/'.
  static std::string BareName(const std::string& name);

  // Forgets every registration (tests).
  static void Clear();
};

}  // namespace engine
