/*
 * Keeps three registries (templates, sprites, sounds) keyed by full name, and answers look-ups and
 * folder listings from them. The maps are function-local statics built on first use, so code that
 * registers during static initialisation finds them ready. Folder listings rely on the maps being
 * sorted.
 */
#include "engine/Resources.h"

#include <map>

#include "engine/Object.h"

namespace engine {

namespace {

std::map<std::string, Resources::TemplateBuilder>& Templates() {
  static std::map<std::string, Resources::TemplateBuilder> m;
  return m;
}
std::map<std::string, Sprite>& Sprites() {
  static std::map<std::string, Sprite> m;
  return m;
}
std::map<std::string, SoundClip>& Sounds() {
  static std::map<std::string, SoundClip> m;
  return m;
}

template <class Map>
std::vector<std::string> NamesIn(const Map& map, const std::string& folder) {
  // Trailing slashes go and one is put back: "prefabs" and "prefabs/" both become "prefabs/", so
  // "prefabsOld/Coin" does not match. An empty folder leaves an empty prefix, which matches every
  // name.
  std::string prefix = folder;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (!prefix.empty()) prefix += '/';
  std::vector<std::string> out;
  // Names sharing a prefix are adjacent in a sorted map, so the scan starts at the first candidate
  // and ends at the first mismatch.
  for (auto it = map.lower_bound(prefix); it != map.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->first);
  }
  return out;
}

}  // namespace

void Resources::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  Templates()[name] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& name) { return Templates().count(name) > 0; }

Object* Resources::Instantiate(const std::string& name, Object* parent) {
  auto it = Templates().find(name);
  if (it == Templates().end()) return nullptr;
  TemplateBuilder builder = it->second;  // the builder may register templates
  // Opened before the root is created, so the root and what the builder adds fall inside the same
  // scope.
  BuildScope scope;
  Object* root = Object::Create(BareName(name), parent);
  if (builder) builder(*root);
  return root;
}

void Resources::RegisterSprite(const std::string& name, float width, float height) {
  Sprites()[name] = Sprite{name, width, height};
}

const Sprite* Resources::LoadSprite(const std::string& name) {
  auto it = Sprites().find(name);
  // The pointer stays good while other names are registered; registering this name again
  // overwrites the Sprite in place. Clear() ends its life.
  return it == Sprites().end() ? nullptr : &it->second;
}

void Resources::RegisterSound(const std::string& name, double lengthSeconds) {
  Sounds()[name] = SoundClip{name, lengthSeconds};
}

const SoundClip* Resources::LoadSound(const std::string& name) {
  auto it = Sounds().find(name);
  return it == Sounds().end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::TemplatesIn(const std::string& folder) { return NamesIn(Templates(), folder); }
std::vector<std::string> Resources::SpritesIn(const std::string& folder) { return NamesIn(Sprites(), folder); }
std::vector<std::string> Resources::SoundsIn(const std::string& folder) { return NamesIn(Sounds(), folder); }

std::string Resources::BareName(const std::string& name) {
  auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void Resources::Clear() {
  Templates().clear();
  Sprites().clear();
  Sounds().clear();
}

}  // namespace engine
