/*
 * Serves typed settings from one map of variants, where reads go through a shared helper and
 * writes replace whatever the key held.
 */
#include "engine/MemoryPrefs.h"

namespace engine {

namespace {
// Gives def both for a missing key and for a value of another kind; nothing is converted, so an
// int 3 read as float yields def.
template <typename T, typename Map>
T Read(const Map& values, const std::string& key, const T& def) {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}
}  // namespace

int MemoryPrefs::GetInt(const std::string& key, int def) const { return Read<int>(values_, key, def); }
// Assignment replaces the kind as well as the value: after this, GetFloat on the key returns its
// default.
void MemoryPrefs::SetInt(const std::string& key, int value) { values_[key] = value; }

float MemoryPrefs::GetFloat(const std::string& key, float def) const { return Read<float>(values_, key, def); }
void MemoryPrefs::SetFloat(const std::string& key, float value) { values_[key] = value; }

std::string MemoryPrefs::GetString(const std::string& key, const std::string& def) const {
  return Read<std::string>(values_, key, def);
}
void MemoryPrefs::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryPrefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void MemoryPrefs::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryPrefs::DeleteAll() { values_.clear(); }

// The map iterates in key order, which gives the sorted result Prefs promises.
std::vector<std::string> MemoryPrefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

}  // namespace engine
