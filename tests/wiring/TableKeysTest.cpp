#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "missions/BtlInfo.h"
#include "story/TaskDefs.h"
#include "support/Sanitized.h"
#include "wiring/CallGraph.h"
#include "wiring/WiringSupport.h"
#include "world/PersonFactory.h"
#include "world/PersonTable.h"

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
  SKIP_READ_BACK_UNDER_SANITIZERS();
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
  SKIP_READ_BACK_UNDER_SANITIZERS();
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

// The person ids the story and the battles name in src/ (the story's P.. persons, every
// generic "tpl_KIND_dizi" member) each name a person row: an id of no row makes a blank person
// (pool 0, level 1) without a word. A generic id whose kind has no row of its own fights as
// the militiaman, as the person factory's rule says: counted, not a gap.
TEST(TableKeysTest, PersonIdsNamedInTheSourceNameARow) {
  std::set<std::string> ids;
  static const std::regex story(R"re(std::string_view P\d+ = "([^"]+)")re");
  static const std::regex generic(R"(tpl_[^"、|_]+_dizi)");
  for (const SourceFile& f : SourceFiles()) {
    if (f.path == "src/plots/StoryLabels.h")
      for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), story); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), generic); it != std::sregex_iterator(); ++it)
      ids.insert((*it)[0]);
  }
  Gaps gaps;
  int militiamen = 0;
  for (const std::string& id : ids) {
    if (game::PersonTable::Find(id) != nullptr || id == game::PersonFactory::kHeroId ||
        id == game::PersonFactory::kHeroineId)
      continue;
    const std::string_view pre = game::BtlInfo::kGenericPrefix, post = game::BtlInfo::kGenericSuffix;
    if (id.starts_with(pre) && id.ends_with(post)) {
      const std::string kind = id.substr(pre.size(), id.size() - pre.size() - post.size());
      bool row = false;
      for (const game::PersonRow& r : game::PersonTable::Rows()) row = row || (r.generic && r.name == kind);
      militiamen += row ? 0 : 1;
      continue;
    }
    gaps[id] = "no person row: the person is made blank (pool 0, level 1)";
  }
  std::cout << "person ids named in src/: " << ids.size() << ", naming no row: " << gaps.size()
            << ", generic kinds fighting as the militiaman: " << militiamen << "\n";
  const auto failures = CompareWithList(gaps, "person-ids.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// The data members of a class body in a header: "  Type name = value;" lines, not
// functions, constants or aliases.
std::vector<std::string> DataMembers(const SourceFile& header, const std::string& className,
                                     std::set<int>* lines = nullptr) {
  std::vector<std::string> members;
  const std::regex open("\\b(?:class|struct) " + className + "\\b[^;{]*\\{");
  std::smatch m;
  if (!std::regex_search(header.text, m, open)) return members;
  size_t at = static_cast<size_t>(m.position(0) + m.length(0));
  int depth = 1;
  std::string line;
  static const std::regex member(
      R"(^\s*(?:mutable\s+)?[A-Za-z_][\w:<>,\s\*&]*?[\s\*&>](\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*$)");
  for (; at < header.text.size() && depth > 0; ++at) {
    const char c = header.text[at];
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c != '\n') {
      if (depth == 1 || c == '}') line += c;
      continue;
    }
    std::smatch mm;
    if (depth == 1 && line.find('(') == std::string::npos && line.find("static") == std::string::npos &&
        line.find("using ") == std::string::npos && line.find("friend") == std::string::npos &&
        std::regex_match(line, mm, member)) {
      members.push_back(mm[1]);
      if (lines) lines->insert(header.LineOf(at));
    }
    line.clear();
  }
  return members;
}

// Fields of the game's records that are written and never read, or read and never written:
// a value set under one name and looked for under another (a battle's rival save, say) is
// lost without a word. Counted over src/ by the field's name after "." or "->" (a field of
// another class with the same name hides a gap; it never makes one).
TEST(TableKeysTest, RecordFieldsAreBothWrittenAndRead) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  const std::vector<std::pair<std::string, std::string>> records = {{"src/missions/BtlInfo.h", "BtlInfo"},
                                                                    {"src/data/PlayerData.h", "PlayerData"},
                                                                    {"src/core/RunState.h", "RunState"}};
  Gaps gaps;
  int fields = 0;
  for (const auto& [path, name] : records) {
    const SourceFile* header = nullptr;
    for (const SourceFile& f : SourceFiles())
      if (f.path == path) header = &f;
    ASSERT_NE(header, nullptr) << path;
    std::set<int> declarations;
    const auto members = DataMembers(*header, name, &declarations);
    ASSERT_GT(members.size(), 3u) << path;
    for (const std::string& field : members) {
      ++fields;
      // After the name: an assignment (a plain one writes, a compound one or ++/-- reads and
      // writes), a changing call (push_back, clear, ...) or an element assignment.
      const std::string after =
          R"((\s*(?:([-+*/|&])?=(?!=)|(\+\+|--)|\.(?:push_back|emplace_back|insert|emplace|clear|erase|assign)\b|\[[^\]]*\]\s*=(?!=)))?)";
      const std::regex use("(?:\\.|->|&" + name + "::)" + field + "\\b" + after);
      const std::regex bare("(?:^|[^\\w.>:])" + field + "\\b" + after);
      int reads = 0, writes = 0;
      auto count = [&](const std::smatch& m, bool memberPointer) {
        if (memberPointer) {  // a member pointer: the save table reads and writes it
          ++reads;
          ++writes;
        } else if (m[1].length() == 0) {
          ++reads;
        } else {
          ++writes;
          if (m[2].length() > 0 || m[3].length() > 0) ++reads;
        }
      };
      for (const SourceFile& f : SourceFiles()) {
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), use); it != std::sregex_iterator(); ++it)
          count(*it, std::string((*it)[0]).rfind("&", 0) == 0);
        // Inside the class's own members the field needs no "this->"; its declaration is no use.
        if (f.Stem() == name || f.Stem().rfind(name, 0) == 0) {
          for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), bare); it != std::sregex_iterator(); ++it) {
            if (&f == header && declarations.contains(f.LineOf(static_cast<size_t>(it->position(0))))) continue;
            count(*it, false);
          }
        }
      }
      if (writes > 0 && reads == 0) gaps[name + "::" + field] = "written, never read";
      if (reads > 0 && writes == 0) gaps[name + "::" + field] = "read, never written (always its first value)";
    }
  }
  std::cout << "record fields: " << fields << ", written or read only: " << gaps.size() << "\n";
  const auto failures = CompareWithList(gaps, "record-fields.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace
