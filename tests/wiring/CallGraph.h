#pragma once

// What the built `sect` can reach from main: a graph over its symbols read back from the
// binary (objdump's code references and the data relocations, so that a vtable, a table of
// function pointers or a static initializer counts), walked from main and the static
// initializers. A function the walk misses is linked but has no path from the game's start.
//
//   const wiring::CallGraph& g = wiring::CallGraph::OfSect();
//   bool ok = g.Reaches("game::DownloadListPanel::Open");

#include <string>
#include <string_view>
#include <vector>

namespace wiring {

class CallGraph {
 public:
  static const CallGraph& OfSect();

  bool Loaded() const { return !nodes_.empty(); }
  // A function whose demangled name (before its parameter list) is the name, reached from
  // main by any path / in play: through the second mode's scene builder only when the game
  // reaches the mode's way in (kSecondModeEntry), which loads that scene.
  bool Reaches(std::string_view name) const;
  bool ReachesInMainMode(std::string_view name) const;
  bool Defines(std::string_view name) const;
  // Whether reached code loads the second mode's scene.
  bool SecondModeEntered() const { return secondModeEntered_; }
  // Some function whose name ends in "::" + tail ("PlotEvent::MakeCityBattle", or a free
  // function's own name) is reached in the main mode.
  bool ReachesTailInMainMode(std::string_view tail) const;
  // The class's vtable ("vtable for game::X"; any namespace under game): in sect, and
  // reached (from main / in the main mode). A polymorphic class whose vtable no reached
  // code refers to is never constructed.
  struct ClassReach {
    bool linked = false, reached = false, reachedMain = false;
  };
  ClassReach Vtable(std::string_view className) const;

  struct Counts {
    int functions = 0;       // game functions linked
    int unreached = 0;       // no path from main
    int secondModeOnly = 0;  // a path only through the second mode's scene
  };
  Counts GameCounts() const;
  // One path from a root to the function (each step a name), empty when none; for a
  // reader asking why something counts as reached (WIRING_WHY=name in the tests).
  std::vector<std::string> PathTo(std::string_view name, bool mainMode) const;
  // The game functions without a path from main, by name.
  std::vector<std::string> UnreachedGameFunctions() const;

 private:
  struct Node {
    unsigned long addr = 0;
    unsigned long size = 0;
    bool function = false;
    std::vector<std::string> names;  // demangled, parameter list cut
    std::vector<int> out;
    bool reached = false;
    bool reachedMain = false;
  };
  static constexpr std::string_view kSecondModeBuilder = "BuildSecondModeScene";
  static constexpr std::string_view kSecondModeEntry = "game::EnterSecondMode";
  static bool IsSecondModeBuilder(const Node& n);
  void Load();
  void WalkMainMode();
  int Find(unsigned long addr) const;
  void Walk(std::vector<int> roots, bool cutSecondMode);
  const Node* Named(std::string_view name) const;

  std::vector<Node> nodes_;
  std::vector<int> roots_;
  // The second mode's scene builders the main-mode walk stopped at, and whether the game
  // reaches the way into that mode (then the builders are walked too).
  std::vector<int> cutBuilders_;
  bool secondModeEntered_ = false;
};

}  // namespace wiring
