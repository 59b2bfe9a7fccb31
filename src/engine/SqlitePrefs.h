#pragma once

#include <string>

#include "engine/Prefs.h"

struct sqlite3;

namespace engine {

// Settings in one SQLite file; each write is its own transaction, so a crash never
// leaves a value half-written. Keys are bound as parameters, never spliced into SQL.
class SqlitePrefs : public Prefs {
 public:
  // Opens (creating folders and the file as needed). Throws std::runtime_error on failure.
  explicit SqlitePrefs(const std::string& path);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int GetInt(const std::string& key, int def = 0) const override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float def = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  std::vector<std::string> Keys() const override;

  // Default file: $XDG_DATA_HOME/sect/settings.db, else ~/.local/share/sect/settings.db.
  static std::string DefaultDataDir();

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine
