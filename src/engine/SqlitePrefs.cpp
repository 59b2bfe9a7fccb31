#include "engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

// Stored in the kind column; a read of another kind gives the caller's default.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// One prepared statement, finalized on every path out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int index, const std::string& text) {
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // Runs a statement that returns no rows; throws so a lost write is never reported as done.
  void Run() {
    if (!stmt_ || sqlite3_step(stmt_) != SQLITE_DONE) {
      throw std::runtime_error(std::string("settings store write failed: ") + sqlite3_errmsg(db_));
    }
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";

}  // namespace

SqlitePrefs::SqlitePrefs(const std::string& path) {
  std::filesystem::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create settings folder: " + ec.message());
  }
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open settings store: " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL keeps each committed write whole across a crash; fall back silently where unsupported.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  char* error = nullptr;
  if (sqlite3_exec(db_,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                   nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot prepare settings store: " + message);
  }
}

SqlitePrefs::~SqlitePrefs() { sqlite3_close(db_); }

int SqlitePrefs::GetInt(const std::string& key, int def) const {
  Statement s(db_, kSelect);
  s.BindText(1, key);
  if (!s.ok() || sqlite3_step(s.get()) != SQLITE_ROW) return def;
  if (sqlite3_column_int(s.get(), 0) != kInt || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) return def;
  return sqlite3_column_int(s.get(), 1);
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
  Statement s(db_, kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kInt);
    sqlite3_bind_int(s.get(), 3, value);
  }
  s.Run();
}

float SqlitePrefs::GetFloat(const std::string& key, float def) const {
  Statement s(db_, kSelect);
  s.BindText(1, key);
  if (!s.ok() || sqlite3_step(s.get()) != SQLITE_ROW) return def;
  if (sqlite3_column_int(s.get(), 0) != kFloat || sqlite3_column_type(s.get(), 1) != SQLITE_FLOAT) return def;
  // A float widened to double and back is exact.
  return static_cast<float>(sqlite3_column_double(s.get(), 1));
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
  Statement s(db_, kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kFloat);
    sqlite3_bind_double(s.get(), 3, static_cast<double>(value));
  }
  s.Run();
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& def) const {
  Statement s(db_, kSelect);
  s.BindText(1, key);
  if (!s.ok() || sqlite3_step(s.get()) != SQLITE_ROW) return def;
  if (sqlite3_column_int(s.get(), 0) != kString || sqlite3_column_type(s.get(), 1) != SQLITE_TEXT) return def;
  const unsigned char* text = sqlite3_column_text(s.get(), 1);
  int size = sqlite3_column_bytes(s.get(), 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
  Statement s(db_, kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kString);
    s.BindText(3, value);
  }
  s.Run();
}

bool SqlitePrefs::HasKey(const std::string& key) const {
  Statement s(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  s.BindText(1, key);
  return s.ok() && sqlite3_step(s.get()) == SQLITE_ROW;
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  Statement s(db_, "DELETE FROM prefs WHERE key = ?1");
  s.BindText(1, key);
  s.Run();
}

void SqlitePrefs::DeleteAll() {
  Statement s(db_, "DELETE FROM prefs");
  s.Run();
}

// Every write has committed already; a checkpoint only folds the log into the main file.
void SqlitePrefs::Save() { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }

std::vector<std::string> SqlitePrefs::Keys() const {
  std::vector<std::string> keys;
  Statement s(db_, "SELECT key FROM prefs ORDER BY key");
  while (s.ok() && sqlite3_step(s.get()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.get(), 0);
    int size = sqlite3_column_bytes(s.get(), 0);
    if (text) keys.emplace_back(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  }
  return keys;
}

std::string SqlitePrefs::DefaultDataDir() {
  // Only an absolute XDG_DATA_HOME counts; a relative one is ignored as the XDG rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "sect").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (std::filesystem::path(home) / ".local" / "share" / "sect").string();
  return (std::filesystem::current_path() / ".sect").string();
}

}  // namespace engine
