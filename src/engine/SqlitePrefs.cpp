#include "engine/SqlitePrefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/Device.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the kind column; a read of another kind gives the caller's default.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// One prepared statement, finalized on every path out; or one of the store's own, kept
// prepared between uses (preparing costs more than a small read) and reset after each.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  Statement(sqlite3* db, sqlite3_stmt*& kept, const char* sql) : kept_(true) {
    if (!kept && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr) != SQLITE_OK) {
      sqlite3_finalize(kept);
      kept = nullptr;
    }
    stmt_ = kept;
  }
  ~Statement() {
    if (!kept_) {
      sqlite3_finalize(stmt_);
    } else if (stmt_) {
      // Ends the read or write it ran, so no lock outlives the call; the bound key and
      // value go with it.
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int index, const std::string& text) {
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool kept_ = false;
};

constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

enum class Check { kOk, kDamaged, kFailed };

// The quick check reads every page of the file: a truncated or overwritten file fails it
// even where the one key asked for would still open.
Check QuickCheck(sqlite3* db) {
  Statement s(db, "PRAGMA quick_check");
  if (!s.ok()) return IsDamage(sqlite3_errcode(db)) ? Check::kDamaged : Check::kFailed;
  int rows = 0;
  bool saidOk = false;
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s.get(), 0);
    saidOk = ++rows == 1 && text && std::string(reinterpret_cast<const char*>(text)) == "ok";
  }
  if (rc != SQLITE_DONE) return IsDamage(rc) ? Check::kDamaged : Check::kFailed;
  return saidOk && rows == 1 ? Check::kOk : Check::kDamaged;
}

// Whether two files hold the same bytes; two missing files count as the same.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const bool hasA = fs::exists(a, ec), hasB = fs::exists(b, ec);
  if (!hasA || !hasB) return hasA == hasB;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// "20261230-121500" in the device's local time.
std::string TimeStamp() {
  const Device& device = Device::Get();
  const std::time_t local = static_cast<std::time_t>(device.UnixSeconds() + device.UtcOffsetMinutes() * 60LL);
  std::tm parts{};
  gmtime_r(&local, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Copies the file and its log beside it under a time-stamped name and returns that name;
// a copy made earlier of the very same bytes is reused, so a store that stays damaged
// does not fill the folder.
std::string KeepCopy(const std::string& path) {
  const fs::path file(path);
  const std::string wal = "-wal";
  const std::string prefix = file.filename().string() + ".damaged-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || (name.size() > wal.size() && name.ends_with(wal))) continue;
    if (SameBytes(file, entry.path()) && SameBytes(path + wal, entry.path().string() + wal))
      return entry.path().string();
  }
  std::string kept = path + ".damaged-" + TimeStamp();
  for (int n = 2; fs::exists(kept, ec) || fs::exists(kept + wal, ec); ++n) {
    kept = path + ".damaged-" + TimeStamp() + "-" + std::to_string(n);
  }
  fs::copy_file(file, kept, ec);
  if (!ec && fs::exists(path + wal)) fs::copy_file(path + wal, kept + wal, ec);
  if (ec)
    throw StoreError(path, "the settings file " + path + " is damaged and could not be copied aside (" + ec.message() +
                               "); no game was started");
  return kept;
}

}  // namespace

SqlitePrefs::SqlitePrefs(const std::string& path) : path_(path) {
  fs::path file(path);
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw StoreError(path, "cannot create the folder of the settings file " + path + ": " + ec.message());
  }
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError(path, "cannot open the settings file " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
  switch (QuickCheck(db_)) {
    case Check::kOk:
      break;
    case Check::kDamaged:
      Damaged();
    case Check::kFailed:
      ReadFailed();
  }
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
    throw StoreError(path, "cannot prepare the settings file " + path + ": " + message);
  }
}

SqlitePrefs::~SqlitePrefs() {
  EndReads();
  FinalizeKept();
  sqlite3_close(db_);
}

// A statement left unfinalized would keep the file from closing.
void SqlitePrefs::FinalizeKept() {
  for (sqlite3_stmt*& stmt : kept_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

void SqlitePrefs::Damaged() {
  // Closing must not fold the log into the damaged file: it is kept as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  FinalizeKept();
  sqlite3_close(db_);
  db_ = nullptr;
  const std::string kept = KeepCopy(path_);
  throw StoreDamagedError(
      path_, kept, "the settings file " + path_ + " is damaged; a copy was kept as " + kept + "; no game was started");
}

void SqlitePrefs::ReadFailed() const {
  const std::string reason = db_ ? sqlite3_errmsg(db_) : "not open";
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  failed_ = true;
  throw StoreError(path_,
                   "the settings file " + path_ + " could not be read (" + reason + "); nothing more is written to it");
}

void SqlitePrefs::CheckWritable() const {
  if (failed_) throw StoreError(path_, "the settings file " + path_ + " is not written after a failed read");
}

bool SqlitePrefs::Step(sqlite3_stmt* stmt) const {
  if (!stmt) ReadFailed();
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReadFailed();
  return false;
}

void SqlitePrefs::Run(sqlite3_stmt* stmt) {
  CheckWritable();
  if (!stmt || sqlite3_step(stmt) != SQLITE_DONE) {
    throw StoreError(path_, "the settings file " + path_ + " could not be written (" + sqlite3_errmsg(db_) + ")");
  }
}

int SqlitePrefs::GetInt(const std::string& key, int def) const {
  Statement s(db_, kept_[kSelectKept], kSelect);
  s.BindText(1, key);
  if (!Step(s.get())) return def;
  if (sqlite3_column_int(s.get(), 0) != kInt || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) return def;
  // A wider integer (written by another program) is no int; reading its low half would give a wrong number.
  const sqlite3_int64 value = sqlite3_column_int64(s.get(), 1);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(value);
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
  EndReads();
  Statement s(db_, kept_[kUpsertKept], kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kInt);
    sqlite3_bind_int(s.get(), 3, value);
  }
  Run(s.get());
}

float SqlitePrefs::GetFloat(const std::string& key, float def) const {
  Statement s(db_, kept_[kSelectKept], kSelect);
  s.BindText(1, key);
  if (!Step(s.get())) return def;
  if (sqlite3_column_int(s.get(), 0) != kFloat || sqlite3_column_type(s.get(), 1) != SQLITE_FLOAT) return def;
  // A float widened to double and back is exact.
  return static_cast<float>(sqlite3_column_double(s.get(), 1));
}

void SqlitePrefs::SetFloat(const std::string& key, float value) {
  EndReads();
  Statement s(db_, kept_[kUpsertKept], kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kFloat);
    sqlite3_bind_double(s.get(), 3, static_cast<double>(value));
  }
  Run(s.get());
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& def) const {
  Statement s(db_, kept_[kSelectKept], kSelect);
  s.BindText(1, key);
  if (!Step(s.get())) return def;
  if (sqlite3_column_int(s.get(), 0) != kString || sqlite3_column_type(s.get(), 1) != SQLITE_TEXT) return def;
  const unsigned char* text = sqlite3_column_text(s.get(), 1);
  int size = sqlite3_column_bytes(s.get(), 1);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
  EndReads();
  Statement s(db_, kept_[kUpsertKept], kUpsert);
  s.BindText(1, key);
  if (s.ok()) {
    sqlite3_bind_int(s.get(), 2, kString);
    s.BindText(3, value);
  }
  Run(s.get());
}

bool SqlitePrefs::HasKey(const std::string& key) const {
  Statement s(db_, kept_[kHasKept], kHas);
  s.BindText(1, key);
  return Step(s.get());
}

void SqlitePrefs::DeleteKey(const std::string& key) {
  EndReads();
  Statement s(db_, kept_[kDeleteKept], kDelete);
  s.BindText(1, key);
  Run(s.get());
}

void SqlitePrefs::DeleteAll() {
  EndReads();
  Statement s(db_, "DELETE FROM prefs");
  Run(s.get());
}

// Every write has committed already; a checkpoint only folds the log into the main file.
void SqlitePrefs::BeginReads() const {
  if (inReads_ || failed_ || !db_) return;
  // A group that cannot begin leaves each read to take its own lock, as without one.
  Statement s(db_, kept_[kBeginKept], "BEGIN");
  inReads_ = s.ok() && sqlite3_step(s.get()) == SQLITE_DONE;
}

void SqlitePrefs::EndReads() const noexcept {
  if (!inReads_) return;
  inReads_ = false;
  Statement s(db_, kept_[kCommitKept], "COMMIT");
  if (!s.ok() || sqlite3_step(s.get()) != SQLITE_DONE) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlitePrefs::Save() {
  EndReads();
  if (!failed_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<std::string> SqlitePrefs::Keys() const {
  std::vector<std::string> keys;
  Statement s(db_, "SELECT key FROM prefs ORDER BY key");
  while (Step(s.get())) {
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
