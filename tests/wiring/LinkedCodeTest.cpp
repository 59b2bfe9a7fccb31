#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "support/Sanitized.h"
#include "wiring/CallGraph.h"
#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;

// The source file of an archive member ("BWItemFactory.cpp.o" of libitems.a).
std::string SourceOfMember(const std::string& folder, const std::string& member) {
  const std::string file = member.substr(0, member.size() - 2);
  for (const SourceFile& f : SourceFiles())
    if (f.Folder() == folder && fs::path(f.path).filename() == file) return f.path;
  return "src/" + folder + "/" + file;
}

// Every object file of the game libraries is linked into sect: some strong symbol it
// defines is in the binary. The linker leaves out an object nothing in the game refers to.
TEST(LinkedCodeTest, EveryObjectOfTheGameIsLinkedIntoSect) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  ASSERT_FALSE(SectSymbols().empty()) << "cannot read the symbols of " << SectPath();
  Gaps gaps;
  int objects = 0;
  for (const std::string& folder : GameFolders()) {
    const fs::path lib = BuildDir() / ("lib" + folder + ".a");
    ASSERT_TRUE(fs::exists(lib)) << lib;
    std::map<std::string, bool> linked;  // member -> one of its symbols is in sect
    std::istringstream in(RunCommand("nm --defined-only -A '" + lib.string() + "' 2>/dev/null"));
    for (std::string line; std::getline(in, line);) {
      // "libitems.a:BWItemFactory.cpp.o:0000000000000000 T _ZN4game..."
      const size_t a = line.find(':');
      const size_t b = line.find(':', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      const std::string member = line.substr(a + 1, b - a - 1);
      std::istringstream f(line.substr(b + 1));
      std::string addr, kind, name;
      linked.try_emplace(member, false);
      if (!(f >> addr >> kind >> name)) continue;
      if (kind != "T" && kind != "D" && kind != "B" && kind != "R") continue;
      if (SectSymbols().contains(name)) linked[member] = true;
    }
    for (const auto& [member, in] : linked) {
      ++objects;
      if (!in) gaps[SourceOfMember(folder, member)] = "not linked into sect: nothing the game runs refers to it";
    }
  }
  std::cout << "objects of the game libraries: " << objects << ", not linked into sect: " << gaps.size() << "\n";
  const auto failures = CompareWithList(gaps, "unlinked-objects.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// The entry operations that must have a path from main in the built game: the producers of
// the battle kinds, the screens' open operations, the arena, the floor challenge, the save
// download list, the battle persons' set-up, the defence wave (must-reach.txt).
TEST(LinkedCodeTest, EntryOperationsAreReachedFromMain) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded()) << "cannot read " << SectPath() << " with nm/objdump/readelf";
  std::vector<std::string> problems;
  const auto entries = ReadList("must-reach.txt", &problems);
  ASSERT_TRUE(problems.empty()) << Join(problems);
  Gaps gaps;
  for (const auto& [name, what] : entries) {
    const std::string full = "game::" + name;
    if (!g.Defines(full)) {
      gaps[name] = "not in sect at all (" + what.reason + ")";
    } else if (!g.Reaches(full)) {
      gaps[name] = "in sect but no path from main reaches it (" + what.reason + ")";
    } else if (!g.ReachesInMainMode(full)) {
      gaps[name] = "reached only through the second mode's scene, which the game never loads (" + what.reason + ")";
    }
  }
  const auto failures = CompareWithList(gaps, "not-reached.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

// The login's 江湖游历 loads the second mode's scene: the walk counts that scene as played,
// and its screens and battles are reached in play.
TEST(LinkedCodeTest, TheLoginsWayIntoTheSecondModeIsReached) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded());
  EXPECT_TRUE(g.SecondModeEntered());
  EXPECT_TRUE(g.ReachesInMainMode("game::GameCtl2::OnCtlMessage"));
  EXPECT_TRUE(g.ReachesInMainMode("game::GameCtl2::OnBattleEnd"));
}

// Not a check: today's figures for the closing notes.
TEST(LinkedCodeTest, ReportsTheReachOfTheGameFunctions) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded());
  const CallGraph::Counts c = g.GameCounts();
  std::cout << "game functions in sect: " << c.functions << ", no path from main: " << c.unreached
            << ", only through the second mode: " << c.secondModeOnly << "\n";
  if (std::getenv("WIRING_LIST_UNREACHED") != nullptr)
    for (const std::string& n : g.UnreachedGameFunctions()) std::cout << "  " << n << "\n";
  if (const char* why = std::getenv("WIRING_WHY"))
    for (const std::string& step : g.PathTo(why, std::getenv("WIRING_MAIN") != nullptr))
      std::cout << "  <- " << step << "\n";
  // A sanity floor: the walk itself works (main reaches the game's boot).
  EXPECT_TRUE(g.Reaches("game::BootLoader::Start"));
  EXPECT_GT(c.functions, 1000);
}

}  // namespace
