#pragma once

// The one store of ready-made object templates, pictures and sound clips, by bare name.
// Templates and clips of their folders are all entered at the first use; pictures are
// looked up one name at a time and every answer is kept, a missing one too.
//
//   engine::Object* row = ResCache::GetInstanceRes().MakeFromTemplate("ItemRow", list);
//   const engine::Sprite* icon = ResCache::GetInstanceRes().LoadSprite("gold");

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class ResCache {
 public:
  // Resource folders. Register templates, sounds and pictures under these (with a '/').
  static constexpr std::string_view kTemplateFolder = "prefabs";
  static constexpr std::string_view kClipFolder = "sounds";
  static constexpr std::string_view kSpriteFolder = "images/icons";
  static constexpr std::string_view kSpriteFolderAlt = "images/ui";
  static constexpr std::string_view kSpriteFolderCached = "images/scene";

  // The single cache; the first call loads the templates and clips.
  static ResCache& GetInstanceRes();
  // Drops the cache so the next use loads again (tests only).
  static void ResetForTests();

  // A new copy of the named template under parent (a scene root when null); null for a
  // name that is not in the table.
  engine::Object* MakeFromTemplate(const std::string& name, engine::Object* parent = nullptr) const;
  // The picture of that bare name from the first, second or third picture folder. One
  // table serves all three: the first answer for a name, found or not, is kept for good.
  const engine::Sprite* LoadSprite(const std::string& name);
  const engine::Sprite* LoadSpriteCachedAlt(const std::string& name);
  const engine::Sprite* LoadSpriteCached(const std::string& name);
  // The clip of that name, or null.
  const engine::SoundClip* GetClip(const std::string& name) const;

  ResCache(const ResCache&) = delete;
  ResCache& operator=(const ResCache&) = delete;

 private:
  ResCache();
  const engine::Sprite* Lookup(std::string_view folder, const std::string& name);

  std::map<std::string, std::string> templates;  // bare name -> full resource name
  // Copies of what was loaded, so an answer stays valid for the life of the cache.
  std::map<std::string, std::optional<engine::Sprite>> sprites;
  std::map<std::string, engine::SoundClip> clips;
};

}  // namespace game
