/*
 * Stores scene builders by name and splits loading in two: LoadScene records a request, and
 * ProcessPendingLoad later removes the old roots and runs the builder.
 */
#include "engine/SceneManager.h"

#include <utility>

#include "engine/Object.h"

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) return false;
  pending_ = name;
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (pending_.empty()) return;
  // Taken out before teardown and building, so a LoadScene made by that code stays pending for the
  // next call.
  std::string name = std::exchange(pending_, {});
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  Builder builder = it->second;  // the builder may register scenes
  Object::DestroyUnkeptRoots();
  active_ = name;
  BuildScope scope;
  if (builder) builder();
}

// Registered builders and the root list are left alone.
void SceneManager::Clear() {
  pending_.clear();
  active_.clear();
}

}  // namespace engine
