#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "story/TaskDefs.h"
#include "wiring/CallGraph.h"
#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string NoSpaces(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
  return s;
}

// The first argument of the call whose "(" is at open: the text to the first comma or
// closing parenthesis at depth 0.
std::string FirstArgument(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth-- == 0) return text.substr(open + 1, i - open - 1);
    if (c == ',' && depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return "";
}

// The key an argument stands for: a literal, a row id by position ("TaskDefs::kIds[9]"), a
// named constant of src/ defined as one of those, or a function returning one; nothing when
// the key is computed some other way or the name has more than one definition.
std::optional<std::string> ResolveKey(std::string expr, int depth = 0) {
  expr = NoSpaces(expr);
  if (depth > 4 || expr.empty()) return std::nullopt;
  if (expr.size() >= 2 && expr.front() == '"' && expr.back() == '"') return expr.substr(1, expr.size() - 2);
  std::smatch m;
  if (std::regex_match(expr, m, std::regex(R"((?:\w+::)*kIds\[(\d+)\])"))) {
    const size_t i = std::stoul(m[1]);
    if (i < game::TaskDefs::kIds.size()) return std::string(game::TaskDefs::kIds[i]);
    return std::nullopt;
  }
  const bool call = expr.ends_with("()");
  std::string name = call ? expr.substr(0, expr.size() - 2) : expr;
  if (!std::regex_match(name, std::regex(R"((?:\w+::)*\w+)"))) return std::nullopt;
  if (const size_t c = name.rfind("::"); c != std::string::npos) name = name.substr(c + 2);
  const std::regex def = call ? std::regex("\\b" + name + R"(\(\)\s*(?:const\s*)?\{\s*return\s+([^;]+);)")
                              : std::regex("\\b" + name + R"(\s*(?:=|\{)\s*([^;{}]+)[;}])");
  std::set<std::string> values;
  for (const SourceFile& f : SourceFiles())
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), def); it != std::sregex_iterator(); ++it)
      values.insert(NoSpaces((*it)[1]));
  if (values.size() != 1) return std::nullopt;
  return ResolveKey(*values.begin(), depth + 1);
}

// The function a position lies in: the last definition line before it that starts at the
// line's first column ("void BtlCtl::MakeHandler(" -> "BtlCtl::MakeHandler").
std::string EnclosingFunction(const SourceFile& f, size_t at) {
  static const std::regex head(R"(^[A-Za-z][^\n;]*?\b((?:\w+::)*\w+)\()");
  size_t lineStart = f.text.rfind('\n', at);
  while (lineStart != std::string::npos && lineStart > 0) {
    const size_t prev = f.text.rfind('\n', lineStart - 1);
    const size_t from = prev == std::string::npos ? 0 : prev + 1;
    const std::string line = f.text.substr(from, lineStart - from);
    std::smatch m;
    if (!line.empty() && IdentChar(line[0]) && std::regex_search(line, m, head) &&
        line.find(';') == std::string::npos && line.rfind("namespace", 0) != 0 && line.rfind("using", 0) != 0)
      return m[1];
    if (prev == std::string::npos) break;
    lineStart = prev;
  }
  return "";
}

// Every key passed to the long-term goal rows names a row, through a named constant; every
// row has a feeder. A key of no row is dropped without a word, so the row never moves.
TEST(TableKeysTest, GoalKeysNameARowAndEveryRowIsFed) {
  Gaps sites, rows;
  std::set<std::string> fed;
  int calls = 0;
  for (const SourceFile& f : SourceFiles()) {
    for (const std::string op : {"AddTaskProgress(", "SetTaskProgress(", "TryReachByTest("}) {
      for (size_t at = f.text.find(op); at != std::string::npos; at = f.text.find(op, at + 1)) {
        if (at > 0 && IdentChar(f.text[at - 1])) continue;
        // A call on the rows ("defs.AddTaskProgress(", "GetTaskDefs().…"); the definitions
        // and the rows' own forwarding are not feeders.
        if (at < 1 || (f.text[at - 1] != '.' && f.text[at - 1] != '>')) continue;
        ++calls;
        const std::string arg = NoSpaces(FirstArgument(f.text, at + op.size() - 1));
        const std::string site = f.Unit() + ":" + arg;
        const std::optional<std::string> key = ResolveKey(arg);
        if (!key) {
          sites[site] =
              "the key " + arg + " is computed or not a string constant the check can read: pass a named constant";
        } else if (arg.front() == '"') {
          sites[site] = "a literal key " + arg + ": use a named constant";
        }
        if (!key) continue;
        if (std::find(game::TaskDefs::kIds.begin(), game::TaskDefs::kIds.end(), *key) == game::TaskDefs::kIds.end()) {
          sites[site] = "the key \"" + *key + "\" names no goal row";
        } else {
          fed.insert(*key);
        }
      }
    }
  }
  for (std::string_view id : game::TaskDefs::kIds)
    if (!fed.contains(std::string(id))) rows[std::string(id)] = "no call site feeds this goal row";
  std::cout << "goal-row calls: " << calls << ", call sites at fault: " << sites.size() << ", distinct rows: "
            << std::set<std::string_view>(game::TaskDefs::kIds.begin(), game::TaskDefs::kIds.end()).size()
            << ", rows without a feeder: " << rows.size() << "\n";
  auto failures = CompareWithList(sites, "goal-keys.txt");
  const auto more = CompareWithList(rows, "goal-rows.txt");
  failures.insert(failures.end(), more.begin(), more.end());
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// Every battle kind is produced by a builder the game reaches (in the main mode): a kind
// named outside a comparison or case label (a BtlInfo made with it, a kind set) in a function
// with a path from main.
TEST(TableKeysTest, EveryBattleKindHasABuilderThePlayerReaches) {
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded());
  const std::vector<std::string> kinds = BattleKindNames();
  ASSERT_EQ(kinds.size(), 17u);
  std::map<std::string, std::set<std::string>> builders;  // kind -> reached producing functions
  std::map<std::string, std::set<std::string>> unreached;
  static const std::regex notProducing(R"((?:\bcase\s*|[=!]=\s*)$)");
  for (const SourceFile& f : SourceFiles()) {
    if (!f.path.ends_with(".cpp")) continue;
    for (const std::string prefix : {"BtlInfo::Type::", "BtlType::"}) {
      for (size_t at = f.text.find(prefix); at != std::string::npos; at = f.text.find(prefix, at + 1)) {
        if (at > 0 && (IdentChar(f.text[at - 1]) || f.text[at - 1] == ':')) continue;
        size_t end = at + prefix.size();
        while (end < f.text.size() && IdentChar(f.text[end])) ++end;
        const std::string kind = f.text.substr(at + prefix.size(), end - at - prefix.size());
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        const size_t lineStart = f.text.rfind('\n', at) + 1;
        if (std::regex_search(f.text.substr(lineStart, at - lineStart), notProducing)) continue;
        const std::string fn = EnclosingFunction(f, at);
        if (fn.empty()) continue;
        (g.ReachesTailInMainMode(fn) ? builders : unreached)[kind].insert(f.Unit() + " " + fn);
      }
    }
  }
  Gaps gaps;
  for (const std::string& k : kinds) {
    if (builders.contains(k)) continue;
    std::string where;
    for (const std::string& u : unreached[k]) where += (where.empty() ? "" : ", ") + u;
    gaps[k] = where.empty() ? "no builder in src/ produces it"
                            : "produced only by functions the game never reaches: " + where;
  }
  std::cout << "battle kinds: " << kinds.size() << ", produced by reached builders: " << kinds.size() - gaps.size()
            << "\n";
  const auto failures = CompareWithList(gaps, "battle-kinds.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace
