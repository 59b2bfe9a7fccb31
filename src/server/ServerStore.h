#pragma once

// The reference server's database (SQLite): accounts by configuration triple, users per
// account and server, ranking scores, and the arena's champions by level. Every value is
// bound, never written into the SQL.
//
//   ServerStore store(dataDir / "server.db");   // throws std::runtime_error when it cannot open

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {

class ServerStore {
 public:
  struct User {
    std::string userId;
    std::string serverId;
    std::string name;
    int64_t level = 0;
    int64_t avatar = 0;
    int64_t saveCount = 0;
    std::string saveText;
    int64_t grade = 0;
  };
  struct RankRow {
    std::string userId;
    std::string name;
    int64_t value = 0;
  };
  struct Champion {
    std::string record;
    int64_t score = 0;
  };

  // Entries of each in-memory cache of the lookups every request makes.
  static constexpr size_t kMaxCached = 1u << 16;

  explicit ServerStore(const std::filesystem::path& file);
  ~ServerStore();
  ServerStore(const ServerStore&) = delete;
  ServerStore& operator=(const ServerStore&) = delete;

  // The token of the triple's account, made with newToken when there is none yet.
  std::string TokenFor(const std::array<std::string, 3>& config, const std::string& newToken);
  // The account of a token, none for an unknown one.
  std::optional<int64_t> AccountOf(const std::string& token);
  // The server the account last checked in on ("" before any check).
  void SetAccountServer(int64_t account, const std::string& serverId);
  std::string AccountServer(int64_t account);

  // The account's user id on the server, "" when it has none.
  std::string UserIdOf(int64_t account, const std::string& serverId);
  // The account's user on the server: the one it has, else a new one numbered after the last.
  std::string Register(int64_t account, const std::string& serverId, const std::string& name, int64_t level);
  std::optional<User> GetUser(const std::string& userId);
  void SetLevel(const std::string& userId, int64_t level);
  // Stores the copy unless its counter is below the stored one; false then.
  bool StoreCopy(const std::string& userId, int64_t saveCount, const std::string& saveText);

  void SetRankScore(const std::string& userId, int kind, int64_t value);
  // The best rows of the server for the kind, highest first (ties: the earlier user).
  std::vector<RankRow> RankList(const std::string& serverId, int kind, size_t limit);
  // The user's 1-based rank and score for the kind; rank 0 and score 0 without a score.
  std::pair<int64_t, int64_t> OwnRank(const std::string& userId, int kind);

  std::optional<Champion> GetChampion(int64_t level);
  void SetChampion(int64_t level, const std::string& record, int64_t score);

 private:
  class Statement;
  void Exec(const char* sql);

  sqlite3_stmt* Prepared(const char* sql);
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> prepared_;  // by the address of their text
  // What every request asks first, kept as the store changes it (the store has no other writer).
  std::unordered_map<std::string, int64_t> accountOfToken_;
  std::unordered_map<int64_t, std::string> serverOfAccount_;
  std::map<std::pair<int64_t, std::string>, std::string> userOf_;
};

}  // namespace server
