// The built front-end on a settings file that opens and passes its check, yet cannot read
// the one key that holds the save: the session ends at the login with the file named, and
// neither a new game nor a kept copy is written over the save.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/SceneBoot.h"
#include "support/ReferenceServer.h"
#include "support/SectProcess.h"

namespace fs = std::filesystem;

namespace {

// Every row of the table, key by key, read past the store.
std::map<std::string, std::string> Rows(const std::string& file, const char* table) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  const std::string sql = std::string("SELECT key, kind || ':' || quote(value) FROM ") + table;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

TEST(StoreFailureTest, AFailedReadOfTheSaveEndsTheStartWithOneLineAndTheSaveStays) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  if (app::SceneBoot::RegisterScenes() == app::SceneBoot::kPlaceholderScene) GTEST_SKIP() << "no game scene";
  std::string dir = (fs::temp_directory_path() / "sect-store-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string file = dir + "/settings.db";
  testsupport::ReferenceServer server;
  server.PointDataDir(dir);
  const std::string script = dir + "/login.txt";
  std::ofstream(script) << testsupport::kLoginScript;
  ASSERT_EQ(testsupport::RunSect({"--data-dir", dir, "--script", script}).code, 0);
  const std::map<std::string, std::string> before = Rows(file, "prefs");
  ASSERT_EQ(before.count("sect_save_1"), 1u);

  // The rows move behind a view whose value of the save overflows; every other key
  // reads and writes as before.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "ALTER TABLE prefs RENAME TO held;"
                         "CREATE VIEW prefs AS SELECT key, kind, CASE WHEN key = 'sect_save_1' THEN "
                         "abs(-9223372036854775807 - 1) ELSE value END AS value FROM held;"
                         "CREATE TRIGGER put INSTEAD OF INSERT ON prefs BEGIN "
                         "INSERT OR REPLACE INTO held VALUES (NEW.key, NEW.kind, NEW.value); END;"
                         "CREATE TRIGGER take INSTEAD OF DELETE ON prefs BEGIN "
                         "DELETE FROM held WHERE key = OLD.key; END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  const testsupport::SectResult r = testsupport::RunSect({"--data-dir", dir, "--script", script});
  EXPECT_EQ(r.code, 1) << r.out;
  // One line names the file, and the game never starts.
  const size_t named = r.out.find("sect: the settings file " + file + " could not be read");
  EXPECT_NE(named, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("sect: ", named + 1), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("== Canvas/TopBar"), std::string::npos) << r.out;
  EXPECT_EQ(Rows(file, "held"), before);
  fs::remove_all(dir);
}

}  // namespace
