#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The device's key-value settings store. Keys are opaque text (never paths). A key
// holds one value of one kind; reading it as another kind gives the default. The default
// means the key is truly missing: a store that fails to read or write throws
// StoreError (engine/StoreError.h), which callers let pass.
class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every write is already durable; Save is kept for callers that flush explicitly.
  virtual void Save() = 0;
  // All keys, sorted.
  virtual std::vector<std::string> Keys() const = 0;

  // The store the game uses. An in-memory store until one is installed.
  static Prefs& Get();
  static void Install(std::unique_ptr<Prefs> store);
};

}  // namespace engine
