#pragma once

// Reads every #include of a source tree and reports those that break the layers:
//   - src/engine/ includes nothing of the game;
//   - records, catalogues and managers (all of data/ and skills/, and the files of
//     items/, world/, story/, missions/ and battle/ that are neither a screen's nor a
//     controller's) include no screen;
//   - src/protocol/ includes only the engine, and src/server/ only the engine and
//     src/protocol/ (the one header of the protocol the game and the server share);
//   - src/core/ includes no subsystem above it (only the engine and the protocol), but the
//     includes listed one by one with a reason (tests/layers/core-includes.txt);
//   - a folder includes a folder of a higher layer only where that pair of folders is
//     listed with its reason (tests/layers/upward-arrows.txt).
// What counts as a screen comes from one rules file (tests/layers/screens.txt).

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Rules {
  std::set<std::string> screens;      // screen classes named in the rules file
  std::set<std::string> services;     // screens any record may include
  std::set<std::string> controllers;  // controller classes named in the rules file
  // (file under the root, included header under src/) -> why src/core/ still includes it.
  std::map<std::pair<std::string, std::string>, std::string> coreIncludes;
  // (lower folder, higher folder) -> why the lower one still includes the higher one.
  std::map<std::pair<std::string, std::string>, std::string> upwardArrows;
};

// The layer of each game folder, lowest first; a folder not named has none.
int LayerOf(const std::string& folder);

// Reads "screen X", "service X" and "controller X" lines; '#' starts a comment.
// Throws std::runtime_error on a file it cannot read or an unknown word.
Rules ReadRules(const std::filesystem::path& file);

// Reads "<file> <header>  # reason" lines into rules.coreIncludes; a line without a reason,
// or with other than two words before it, throws std::runtime_error.
void ReadCoreIncludes(const std::filesystem::path& file, Rules& rules);

// Reads "<from folder> <to folder>  # reason" lines into rules.upwardArrows; a line without a
// reason, with other than two words before it, or naming a pair that is not upward throws
// std::runtime_error.
void ReadUpwardArrows(const std::filesystem::path& file, Rules& rules);

struct Breach {
  std::string file;  // relative to the tree's root, e.g. "src/data/ChestItem.cpp"
  int line = 0;
  std::string text;  // what is wrong, naming the included header

  std::string ToString() const { return file + ":" + std::to_string(line) + ": " + text; }
};

struct Report {
  std::vector<Breach> breaches;
  // Every class found deriving from a screen, with its header; the check's own sanity.
  std::map<std::string, std::string> screenClasses;
};

// Checks the tree under root (which holds src/).
Report Check(const std::filesystem::path& root, const Rules& rules);

}  // namespace layers
