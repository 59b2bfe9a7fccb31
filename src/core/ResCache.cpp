/*
 * Serves templates, sprites and clips from tables held by one lazily made object. The constructor
 * fills the template and clip tables in one go, while the three sprite loaders share Lookup, which
 * fills its table on demand. ResetForTests destroys the object, and every pointer or reference
 * taken from it ends there.
 */
#include "core/ResCache.h"

#include <memory>

#include "engine/Object.h"

namespace game {

namespace {
std::unique_ptr<ResCache>& Slot() {
  static std::unique_ptr<ResCache> cache;
  return cache;
}
}  // namespace

ResCache& ResCache::GetInstanceRes() {
  auto& slot = Slot();
  // The constructor is private, so std::make_unique could not call it.
  if (!slot) slot.reset(new ResCache());
  return *slot;
}

void ResCache::ResetForTests() { Slot().reset(); }

ResCache::ResCache() {
  // A name already in a table keeps its first entry.
  for (const std::string& full : engine::Resources::TemplatesIn(std::string(kTemplateFolder))) {
    templates.emplace(engine::Resources::BareName(full), full);
  }
  for (const std::string& full : engine::Resources::SoundsIn(std::string(kClipFolder))) {
    // A sound that fails to load gets no entry, so GetClip answers null for it.
    if (const engine::SoundClip* clip = engine::Resources::LoadSound(full)) {
      clips.emplace(engine::Resources::BareName(full), *clip);
    }
  }
}

engine::Object* ResCache::MakeFromTemplate(const std::string& name, engine::Object* parent) const {
  auto it = templates.find(name);
  if (it == templates.end()) return nullptr;
  return engine::Resources::Instantiate(it->second, parent);
}

const engine::Sprite* ResCache::Lookup(std::string_view folder, const std::string& name) {
  auto it = sprites.find(name);
  if (it == sprites.end()) {
    // An empty optional records a miss, which spares later calls the engine lookup.
    std::optional<engine::Sprite> entry;
    if (const engine::Sprite* found = engine::Resources::LoadSprite(std::string(folder) + "/" + name)) entry = *found;
    // The key leaves out the folder: after LoadSprite("gold") misses, LoadSpriteCachedAlt("gold")
    // returns null without looking in its own folder.
    it = sprites.emplace(name, std::move(entry)).first;
  }
  // Entries of a std::map do not move when others are added, so the pointer outlasts later
  // lookups.
  return it->second ? &*it->second : nullptr;
}

const engine::Sprite* ResCache::LoadSprite(const std::string& name) { return Lookup(kSpriteFolder, name); }

const engine::Sprite* ResCache::LoadSpriteCachedAlt(const std::string& name) { return Lookup(kSpriteFolderAlt, name); }

const engine::Sprite* ResCache::LoadSpriteCached(const std::string& name) { return Lookup(kSpriteFolderCached, name); }

const engine::SoundClip* ResCache::GetClip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : &it->second;
}

}  // namespace game
