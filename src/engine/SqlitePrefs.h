#pragma once

#include <string>

#include "engine/Prefs.h"
#include "engine/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings in one SQLite file; each write is its own transaction, so a crash never
// leaves a value half-written. Keys are bound as parameters, never spliced into SQL.
//
// A damaged file is never taken for an empty one: the file is checked when it opens
// (a failed check keeps a copy beside it and throws StoreDamagedError), every read that
// fails throws StoreError instead of answering "absent", and after a failed read the
// store writes nothing more, not even a checkpoint when it closes.
class SqlitePrefs : public Prefs {
 public:
  // Opens (creating folders and the file as needed). Throws StoreDamagedError when the
  // file fails its check, StoreError on any other failure.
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
  void BeginReads() const override;
  void EndReads() const noexcept override;

  // Default file: $XDG_DATA_HOME/sect/settings.db, else ~/.local/share/sect/settings.db.
  static std::string DefaultDataDir();

 private:
  // Steps a read: true with a row, false with none; a failure throws.
  bool Step(sqlite3_stmt* stmt) const;
  // Runs a write to its end; throws so a lost write is never reported as done.
  void Run(sqlite3_stmt* stmt);
  [[noreturn]] void ReadFailed() const;
  void CheckWritable() const;
  [[noreturn]] void Damaged();
  void FinalizeKept();

  // The statements of the common calls, prepared on first use and kept until closing.
  enum Kept { kSelectKept, kUpsertKept, kHasKept, kDeleteKept, kBeginKept, kCommitKept, kKeptCount };

  sqlite3* db_ = nullptr;
  mutable sqlite3_stmt* kept_[kKeptCount] = {};
  std::string path_;
  mutable bool failed_ = false;
  // A group of reads holds one read transaction.
  mutable bool inReads_ = false;
};

}  // namespace engine
