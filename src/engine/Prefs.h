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

  // Reads between these see the store as one view and share what each read costs beyond
  // its value (a file store takes its lock once). A write ends the group first; EndReads
  // never throws. Held by a ReadGroup.
  virtual void BeginReads() const {}
  virtual void EndReads() const noexcept {}

  // The reads of one scope as a group, on the store the game uses.
  class ReadGroup {
   public:
    ReadGroup() : store_(Get()) { store_.BeginReads(); }
    ~ReadGroup() { store_.EndReads(); }
    ReadGroup(const ReadGroup&) = delete;
    ReadGroup& operator=(const ReadGroup&) = delete;

   private:
    const Prefs& store_;
  };

  // The store the game uses. An in-memory store until one is installed.
  static Prefs& Get();
  static void Install(std::unique_ptr<Prefs> store);
};

}  // namespace engine
