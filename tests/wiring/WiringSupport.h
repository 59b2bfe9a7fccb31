#pragma once

// Shared pieces of the wiring checks: the source tree read with comments removed, the
// exception lists of tests/wiring/exceptions/ and the symbols of the built `sect`.
//
// An exception list is a plain text file, one entry a line: the entry's name (no spaces),
// then what is missing. Lines starting with "#" are comments. A check compares the gaps it
// finds with its list both ways, so a list only shrinks as the wiring lands:
//
//   auto failures = wiring::CompareWithList(gaps, "messages.txt");
//   EXPECT_TRUE(failures.empty()) << wiring::Join(failures);

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wiring {

namespace fs = std::filesystem;

// The checkout (SECT_SOURCE, else the configured tree) and the build folder (beside
// SECT_BINARY, else the configured one).
fs::path SourceRoot();
fs::path BuildDir();
fs::path SectPath();

// One source file of src/: its path from the checkout ("src/game/GameCtl.cpp") and its text
// with comments blanked out (line breaks kept, so positions keep their line numbers).
struct SourceFile {
  std::string path;
  std::string text;
  // The folder under src/ ("core") and the name without folder or extension ("GameCtl").
  std::string Folder() const;
  std::string Stem() const;
  // The path without "src/" and extension ("core/GameCtl"), the name routing rows use.
  std::string Unit() const;
  int LineOf(size_t offset) const;
  std::string LineAt(size_t offset) const;
};

// Every .h and .cpp under src/ (tests are outside it), in path order, read once.
const std::vector<SourceFile>& SourceFiles();
std::string StripComments(std::string_view text);

// The folders of the game libraries (those `sect` links as one group).
const std::vector<std::string>& GameFolders();

// The names of MsgCenter's types by number (read from src/core/MsgCenter.h) and of the
// battle kinds by number (src/missions/BtlInfo.h).
std::vector<std::string> MessageTypeNames();
std::vector<std::string> BattleKindNames();

// Gaps found by a check: entry name -> what is missing.
using Gaps = std::map<std::string, std::string>;

struct ListEntry {
  std::string reason;
  int line = 0;
};
// The entries of tests/wiring/exceptions/FILE; a line without a reason is reported.
std::map<std::string, ListEntry> ReadList(const std::string& file, std::vector<std::string>* problems = nullptr);
// The failures: each gap not in the list (named, with what is missing) and each listed
// entry that is no longer a gap (stale: remove its line).
std::vector<std::string> CompareWithList(const Gaps& gaps, const std::string& file);
std::string Join(const std::vector<std::string>& lines);

// Output of a command (nm, objdump); empty when it could not run.
std::string RunCommand(const std::string& command);

// Mangled names the binary defines (functions and data).
const std::set<std::string>& SectSymbols();
// Demangled names of the functions the binary defines ("game::BtlCtl::MakeHandler").
const std::set<std::string>& SectFunctions();

}  // namespace wiring
