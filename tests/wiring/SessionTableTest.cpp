/*
 * Cross-checks three sources by session name: the rows of the feature table, the files in the
 * sessions folder and the text of the session test. The row loop collects the names it meets, and
 * the later folder pass needs that set complete to find sessions without a row. Mismatches gather
 * in one list, so a single run reports them all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;

// A file that cannot be opened gives an empty string, not an error, hence the caller's check that
// the table is not empty.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The feature table of tests/app/sessions/FEATURES.md and the sessions folder agree: every
// session a row names exists (NAME.txt and NAME.screens) and is played by the session test,
// every session of the folder stands in some row, and a pending row says what is missing.
TEST(SessionTableTest, EveryFeatureHasAPlayedSessionOrItsMissingLink) {
  const fs::path sessions = SourceRoot() / "tests/app/sessions";
  const std::string table = ReadText(sessions / "FEATURES.md");
  const std::string played = ReadText(SourceRoot() / "tests/app/ScriptedSessionTest.cpp");
  ASSERT_FALSE(table.empty());
  std::vector<std::string> failures;
  std::set<std::string> named;
  int rows = 0, pending = 0;
  // Cells may not contain "|", and the third may be empty: "| Shop | buy, sell | |" gives "Shop",
  // "buy, sell" and "".
  static const std::regex row(R"(^\| ([^|]+?) \| ([^|]+?) \| ?([^|]*?) ?\|$)");
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, row) || m[1] == "feature" || std::string(m[1]).starts_with("---")) continue;
    ++rows;
    const std::string feature = m[1], session = m[2], missing = m[3];
    if (session == "pending") {
      ++pending;
      if (missing.empty()) failures.push_back("\"" + feature + "\" is pending without its missing link");
      continue;
    }
    std::istringstream names(session);
    for (std::string name; std::getline(names, name, ',');) {
      // Drops the space after a comma, so "buy, sell" yields "buy" and "sell".
      name.erase(0, name.find_first_not_of(' '));
      named.insert(name);
      if (!fs::exists(sessions / (name + ".txt")) || !fs::exists(sessions / (name + ".screens")))
        failures.push_back("\"" + feature + "\": no session " + name + ".txt/.screens");
      // The quotes keep "buy" from matching inside "buy2".
      if (played.find("\"" + name + "\"") == std::string::npos)
        failures.push_back("\"" + feature + "\": ScriptedSessionTest plays no session " + name);
    }
  }
  for (const auto& e : fs::directory_iterator(sessions))
    if (e.path().extension() == ".txt" && !named.contains(e.path().stem().string()))
      failures.push_back("the session " + e.path().stem().string() + " stands in no row of FEATURES.md");
  std::cout << "features: " << rows << ", with a session: " << rows - pending << ", pending: " << pending << "\n";
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace
