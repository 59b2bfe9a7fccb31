/*
 * Keeps accounts, users, rank scores and champions in one SQLite file and answers the server's
 * lookups from it. Each query method wraps a cached prepared statement in a Statement, binds its
 * values, steps it and copies the columns out before the wrapper resets it. Three maps in memory
 * stand before the token, account server and user id lookups. Writes go to the database first and
 * to a map afterwards, so a write that throws leaves the map as it was. SQLite failures met while
 * opening, preparing or stepping surface as std::runtime_error.
 */
#include "server/ServerStore.h"

#include <stdexcept>
#include <utility>

namespace server {

// A prepared statement of the store's cache, reset for its next use when done with.
class ServerStore::Statement {
 public:
  // The statement is shared by all uses of the same SQL text, so two Statements on one text must
  // not be alive together: the second would rebind and step the first one's rows.
  Statement(ServerStore& store, const char* sql) : db_(store.db_), stmt_(store.Prepared(sql)) {}
  ~Statement() {
    // Reset ends the read or write the statement still holds open, which matters where a method
    // returns after the first row. It leaves bound values in place, hence the separate clearing.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may go away before
    // Step. The explicit size keeps text with zero bytes whole.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("server database: ") + sqlite3_errmsg(db_));
    return false;
  }
  std::string Text(int col) const {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. A NULL column reads as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

ServerStore::ServerStore(const std::filesystem::path& file) {
  // SQLite can hand back a handle even when opening fails. The message is copied out of it first,
  // then the handle is closed; closing a null one does nothing.
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the server database " + file.string() + ": " + message);
  }
  // Set before the first statement, so that even the switch to WAL waits up to 2000 ms for a lock
  // instead of failing at once.
  sqlite3_busy_timeout(db_, 2000);
  Exec("PRAGMA journal_mode=WAL");
  Exec(
      "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, cfg0 TEXT NOT NULL, cfg1 TEXT NOT NULL,"
      " cfg2 TEXT NOT NULL, token TEXT NOT NULL UNIQUE, server TEXT NOT NULL DEFAULT '',"
      " UNIQUE (cfg0, cfg1, cfg2))");
  // UNIQUE (account, server) allows an account one user on each server. The column n is the order
  // of registration, which also breaks ties in the rankings.
  Exec(
      "CREATE TABLE IF NOT EXISTS users (n INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE, account INTEGER NOT NULL,"
      " server TEXT NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL DEFAULT 0, avatar INTEGER NOT NULL DEFAULT 0,"
      " save_count INTEGER NOT NULL DEFAULT 0, save_text TEXT NOT NULL DEFAULT '', grade INTEGER NOT NULL DEFAULT 0,"
      " UNIQUE (account, server))");
  Exec(
      "CREATE TABLE IF NOT EXISTS ranks (uid TEXT NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL,"
      " PRIMARY KEY (uid, kind))");
  Exec(
      "CREATE TABLE IF NOT EXISTS champions (level INTEGER PRIMARY KEY, record TEXT NOT NULL, score INTEGER NOT NULL)");
}

ServerStore::~ServerStore() {
  // Statements go before the connection: sqlite3_close refuses to close while any of them is
  // unfinalized.
  for (const auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* ServerStore::Prepared(const char* sql) {
  // Preparing costs more than most of the queries it serves: each text is prepared once.
  auto& stmt = prepared_[sql];
  // The map is keyed by pointer, not by content, so callers must pass string literals or other
  // text that never moves or changes. A reused buffer would get the statement of its earlier text.
  if (stmt == nullptr && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // Without the erase a null entry would stay in the map for a text that never prepared.
    prepared_.erase(sql);
    throw std::runtime_error(std::string("server database: ") + sqlite3_errmsg(db_));
  }
  return stmt;
}

void ServerStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied before the free, because the exception is built from it afterwards.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("server database: " + text);
  }
}

std::string ServerStore::TokenFor(const std::array<std::string, 3>& config, const std::string& newToken) {
  // The insert is ignored when the triple already has an account, so the select then returns the
  // older token and newToken is dropped. It is also ignored when newToken belongs to another
  // account; the select then finds no row and the result is empty.
  Statement insert(*this, "INSERT OR IGNORE INTO accounts (cfg0, cfg1, cfg2, token) VALUES (?1, ?2, ?3, ?4)");
  insert.Bind(1, config[0]).Bind(2, config[1]).Bind(3, config[2]).Bind(4, newToken).Step();
  Statement select(*this, "SELECT token FROM accounts WHERE cfg0 = ?1 AND cfg1 = ?2 AND cfg2 = ?3");
  select.Bind(1, config[0]).Bind(2, config[1]).Bind(3, config[2]);
  return select.Step() ? select.Text(0) : std::string();
}

template <class Map, class Key, class Value>
void Remember(Map& map, Key&& key, Value&& value) {
  // Bounded: past the bound the cache starts again from what is asked next.
  if (map.size() >= ServerStore::kMaxCached) map.clear();
  // Reached with at most kMaxCached - 1 entries, so the map never holds more than 65536. Dropped
  // entries cost only another query.
  map.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

std::optional<int64_t> ServerStore::AccountOf(const std::string& token) {
  if (const auto it = accountOfToken_.find(token); it != accountOfToken_.end()) return it->second;
  Statement s(*this, "SELECT id FROM accounts WHERE token = ?1");
  s.Bind(1, token);
  // An unknown token is not remembered, since TokenFor may create its account later.
  if (!s.Step()) return std::nullopt;
  // A token names its account for good.
  Remember(accountOfToken_, token, s.Int(0));
  return s.Int(0);
}

void ServerStore::SetAccountServer(int64_t account, const std::string& serverId) {
  Statement s(*this, "UPDATE accounts SET server = ?2 WHERE id = ?1");
  s.Bind(1, account).Bind(2, serverId).Step();
  Remember(serverOfAccount_, account, serverId);
}

std::string ServerStore::AccountServer(int64_t account) {
  if (const auto it = serverOfAccount_.find(account); it != serverOfAccount_.end()) return it->second;
  Statement s(*this, "SELECT server FROM accounts WHERE id = ?1");
  s.Bind(1, account);
  if (!s.Step()) return std::string();
  std::string server = s.Text(0);
  // An empty server is cached too; SetAccountServer overwrites the entry at the next check-in.
  Remember(serverOfAccount_, account, server);
  return server;
}

std::string ServerStore::UserIdOf(int64_t account, const std::string& serverId) {
  const auto key = std::make_pair(account, serverId);
  // A hit cannot go stale: no method here deletes a user or changes its uid, account or server.
  if (const auto it = userOf_.find(key); it != userOf_.end()) return it->second;
  Statement s(*this, "SELECT uid FROM users WHERE account = ?1 AND server = ?2");
  s.Bind(1, account).Bind(2, serverId);
  if (!s.Step()) return std::string();
  // Only a user found is kept: an account gets one later by registering.
  std::string uid = s.Text(0);
  Remember(userOf_, key, uid);
  return uid;
}

std::string ServerStore::Register(int64_t account, const std::string& serverId, const std::string& name,
                                  int64_t level) {
  // A second registration changes nothing: the name and level passed in are ignored and the first
  // user's id is returned.
  if (std::string existing = UserIdOf(account, serverId); !existing.empty()) return existing;
  // Numbered in order, so a replay of the same requests on a fresh database gives the same ids.
  Statement next(*this, "SELECT COALESCE(MAX(n), 0) + 1 FROM users");
  next.Step();
  const int64_t n = next.Int(0);
  Statement insert(*this, "INSERT INTO users (n, uid, account, server, name, level) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  // On an empty table MAX(n) is NULL, COALESCE makes it 0, n becomes 1 and the id is "100001".
  const std::string uid = std::to_string(100000 + n);
  insert.Bind(1, n).Bind(2, uid).Bind(3, account).Bind(4, serverId).Bind(5, name).Bind(6, level).Step();
  return uid;
}

std::optional<ServerStore::User> ServerStore::GetUser(const std::string& userId) {
  Statement s(*this, "SELECT uid, server, name, level, avatar, save_count, save_text, grade FROM users WHERE uid = ?1");
  s.Bind(1, userId);
  if (!s.Step()) return std::nullopt;
  // Filled by position, so the SELECT's column order must match the order of User's members.
  return User{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), s.Int(5), s.Text(6), s.Int(7)};
}

void ServerStore::SetLevel(const std::string& userId, int64_t level) {
  Statement s(*this, "UPDATE users SET level = ?2 WHERE uid = ?1");
  s.Bind(1, userId).Bind(2, level).Step();
}

bool ServerStore::StoreCopy(const std::string& userId, int64_t saveCount, const std::string& saveText) {
  // An equal counter is stored: the game's counter stops at its limit and still saves anew.
  Statement s(*this, "UPDATE users SET save_count = ?2, save_text = ?3 WHERE uid = ?1 AND save_count <= ?2");
  s.Bind(1, userId).Bind(2, saveCount).Bind(3, saveText).Step();
  // Zero rows changed means either a lower counter or an unknown user. With 7 stored, a copy
  // numbered 6 is refused while 7 and 8 are written. The count belongs to the connection's latest
  // write, so it must be read before another one runs.
  return sqlite3_changes(db_) > 0;
}

void ServerStore::SetRankScore(const std::string& userId, int kind, int64_t value) {
  // The key is (uid, kind), so the new value replaces the old one even when it is lower.
  Statement s(*this, "INSERT OR REPLACE INTO ranks (uid, kind, value) VALUES (?1, ?2, ?3)");
  s.Bind(1, userId).Bind(2, int64_t{kind}).Bind(3, value).Step();
}

std::vector<ServerStore::RankRow> ServerStore::RankList(const std::string& serverId, int kind, size_t limit) {
  Statement s(*this,
              "SELECT u.uid, u.name, r.value FROM ranks r JOIN users u ON u.uid = r.uid"
              " WHERE u.server = ?1 AND r.kind = ?2 ORDER BY r.value DESC, u.n ASC LIMIT ?3");
  s.Bind(1, serverId).Bind(2, int64_t{kind}).Bind(3, static_cast<int64_t>(limit));
  std::vector<RankRow> rows;
  while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Int(2)});
  return rows;
}

std::pair<int64_t, int64_t> ServerStore::OwnRank(const std::string& userId, int kind) {
  Statement own(*this,
                "SELECT r.value, u.server, u.n FROM ranks r JOIN users u ON u.uid = r.uid"
                " WHERE r.uid = ?1 AND r.kind = ?2");
  own.Bind(1, userId).Bind(2, int64_t{kind});
  if (!own.Step()) return {0, 0};
  const int64_t value = own.Int(0);
  // Counts the rows that RankList would place before this one, so both must keep the same order:
  // value descending, then n ascending. With scores 90, 80 and 80, the later user of the two 80s
  // has two ahead and gets rank 3.
  Statement ahead(*this,
                  "SELECT COUNT(*) FROM ranks r JOIN users u ON u.uid = r.uid WHERE u.server = ?1 AND r.kind = ?2"
                  " AND (r.value > ?3 OR (r.value = ?3 AND u.n < ?4))");
  // The first statement must still stand on its row here, as the server and n are read from it
  // now.
  ahead.Bind(1, own.Text(1)).Bind(2, int64_t{kind}).Bind(3, value).Bind(4, own.Int(2));
  ahead.Step();
  return {ahead.Int(0) + 1, value};
}

std::optional<ServerStore::Champion> ServerStore::GetChampion(int64_t level) {
  Statement s(*this, "SELECT record, score FROM champions WHERE level = ?1");
  s.Bind(1, level);
  if (!s.Step()) return std::nullopt;
  return Champion{s.Text(0), s.Int(1)};
}

void ServerStore::SetChampion(int64_t level, const std::string& record, int64_t score) {
  // Replaces the level's champion without comparing scores; whether a challenge was won is for the
  // caller to decide.
  Statement s(*this, "INSERT OR REPLACE INTO champions (level, record, score) VALUES (?1, ?2, ?3)");
  s.Bind(1, level).Bind(2, record).Bind(3, score).Step();
}

}  // namespace server
