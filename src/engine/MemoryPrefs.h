/*
 * Declares a Prefs implementation backed by a single map, so its contents last only as long as the
 * instance.
 */
#pragma once

#include <map>
#include <variant>

#include "engine/Prefs.h"

namespace engine {

// Settings held in memory only: the store of tests.
class MemoryPrefs : public Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  int GetInt(const std::string& key, int def = 0) const override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Nothing to flush: a write is complete once the map holds it.
  void Save() override {}
  std::vector<std::string> Keys() const override;

 private:
  // An ordered map, because Keys must come out sorted without a separate sort.
  std::map<std::string, Value> values_;
};

}  // namespace engine
