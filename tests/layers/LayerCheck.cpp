/*
 * Checks the includes of the source tree under src/ against the game's folder layering and returns
 * the breaches as a report. The readers run first and turn text files into a Rules value: the
 * classes that are screens, services or controllers, and the exceptions granted with a reason.
 * Check then scans the files, spreads the screen and controller marks through inheritance, and
 * walks the includes twice, once for upward folder pairs and once for the rules of the including
 * file's folder. Exceptions that no include uses are breaches too. Bad rule lines and unreadable
 * files throw, while breaches are only collected.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace layers {

namespace fs = std::filesystem;

namespace {

// Folders whose every file is a record, catalogue or manager.
const std::set<std::string> kRecordFolders = {"data", "skills"};
// Folders where only the files of screens and controllers may include a screen.
const std::set<std::string> kMixedFolders = {"items", "world", "story", "missions", "battle"};
// Folders apart from the game, with what each may include besides itself and the engine:
// the reference server shares the protocol header with the game and nothing else.
const std::map<std::string, std::set<std::string>> kApartFolders = {{"protocol", {}}, {"server", {"protocol"}}};
// What src/core/ may include besides the engine: itself and the protocol below every subsystem.
const std::set<std::string> kCoreMayInclude = {"core", "protocol"};

// The game's folders, lowest layer first: a folder may include those below it.
const std::vector<std::string> kLayers = {"core",  "data",  "skills", "battle", "missions", "items",
                                          "world", "story", "plots",  "panels", "online",   "game"};

struct Include {
  int line = 0;
  std::string path;  // as written
};

struct SourceFile {
  std::string rel;     // "src/data/ChestItem.cpp"
  std::string folder;  // "data"
  fs::path full;
  std::vector<Include> includes;
  std::vector<std::pair<std::string, std::vector<std::string>>> classes;  // name, bases
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text with comments and string literals blanked (newlines kept, so lines still count).
std::string StripComments(const std::string& text) {
  std::string out = text;
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/') {
          state = Line;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          state = Block;
          out[i] = ' ';
        } else if (c == '"') {
          state = Str;
        } else if (c == '\'') {
          state = Chr;
        }
        break;
      case Line:
        if (c == '\n')
          state = Code;
        else
          out[i] = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          state = Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case Str:
      case Chr:
        // An escaped character is skipped, so \" does not end the string. A newline ends a literal
        // as well, or the lone quote in a number like 1'000 would leave the following lines read
        // as a literal.
        if (c == '\\') {
          ++i;
        } else if ((state == Str && c == '"') || (state == Chr && c == '\'') || c == '\n') {
          state = Code;
        }
        break;
    }
  }
  return out;
}

std::string Trim(std::string s) {
  // Takes unsigned char, because std::isspace is undefined for the negative values a plain char
  // can have.
  const auto not_space = [](unsigned char ch) { return !std::isspace(ch); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
  s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
  return s;
}

// "public engine::Behaviour, public std::enable_shared_from_this<X>" -> {"Behaviour", "enable_shared_from_this"}
std::vector<std::string> BaseNames(const std::string& list) {
  std::vector<std::string> names;
  // Depth counts open angle brackets, so only commas outside them part two bases: A<X, Y>, B gives
  // A and B.
  int depth = 0;
  std::string part;
  const auto flush = [&] {
    std::string p = Trim(part);
    part.clear();
    static const std::regex access(R"(^(public|protected|private|virtual)\s+)");
    // The pattern is anchored at the start and takes one word at a time, so public virtual Base
    // needs two rounds.
    for (int k = 0; k < 2; ++k) p = std::regex_replace(p, access, "");
    // Template arguments go before the search for ::, or ns::A<ns::X> would be cut at the ::
    // inside the brackets.
    const size_t angle = p.find('<');
    if (angle != std::string::npos) p = p.substr(0, angle);
    p = Trim(p);
    const size_t colons = p.rfind("::");
    if (colons != std::string::npos) p = p.substr(colons + 2);
    if (!p.empty()) names.push_back(p);
  };
  for (char c : list) {
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (c == ',' && depth == 0) {
      flush();
      continue;
    }
    part += c;
  }
  flush();
  return names;
}

SourceFile Scan(const fs::path& root, const fs::path& full) {
  SourceFile f;
  f.full = full;
  f.rel = fs::relative(full, root).generic_string();
  const fs::path inSrc = fs::relative(full, root / "src");
  // A file directly in src/ gets its own name as folder, which matches none of the folder tables,
  // so the folder rules pass over it.
  f.folder = inSrc.begin() != inSrc.end() ? inSrc.begin()->string() : "";
  const std::string code = StripComments(ReadAll(full));

  // Includes are read from the raw line (the stripper blanks the quoted name).
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::istringstream raw(ReadAll(full));
  std::istringstream stripped(code);
  std::string rawLine, codeLine;
  int number = 0;
  // The two texts are read in step, which works because the stripper keeps every newline.
  while (std::getline(raw, rawLine) && std::getline(stripped, codeLine)) {
    ++number;
    std::smatch m;
    // A line the stripper blanked entirely was inside a comment.
    if (Trim(codeLine).rfind('#', 0) != 0) continue;
    if (std::regex_search(rawLine, m, include)) f.includes.push_back({number, m[1].str()});
  }

  static const std::regex decl(R"((^|[^\w])(class|struct)\s+(\w+)(\s+final)?\s*:\s*([^{;]*)\{)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), decl); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // "enum class Kind : int {" is no class.
    const size_t at = static_cast<size_t>(m.position(2));
    // The five characters before the keyword hold enum and a space for an enum class. Near the
    // start of the text there may be fewer, and at - 5 would wrap round.
    const std::string before = code.substr(at >= 5 ? at - 5 : 0, at >= 5 ? 5 : at);
    if (before.find("enum") != std::string::npos) continue;
    f.classes.push_back({m[3].str(), BaseNames(m[5].str())});
  }
  // Classes without bases are recorded as well: a screen or controller named in the rules may have
  // none, and Check finds its header through this list.
  static const std::regex plain(R"((^|[^\w])(class|struct)\s+(\w+)(\s+final)?\s*\{)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), plain); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    const size_t at = static_cast<size_t>(m.position(2));
    const std::string before = code.substr(at >= 5 ? at - 5 : 0, at >= 5 ? 5 : at);
    if (before.find("enum") != std::string::npos) continue;
    f.classes.push_back({m[3].str(), {}});
  }
  return f;
}

bool IsHeader(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".hpp"; }

// Every class derived, directly or not, from one of the roots.
std::set<std::string> Derived(const std::set<std::string>& roots, const std::vector<SourceFile>& files) {
  std::set<std::string> found = roots;
  // Repeats until a pass adds nothing, because a class may be scanned before its base. With root
  // A, and C : B met before B : A, the first pass adds B, the second adds C and the third ends the
  // loop. Names are compared without their namespace.
  for (bool grew = true; grew;) {
    grew = false;
    for (const SourceFile& f : files) {
      for (const auto& [name, bases] : f.classes) {
        if (found.count(name)) continue;
        if (std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return found.count(b) > 0; })) {
          found.insert(name);
          grew = true;
        }
      }
    }
  }
  return found;
}

}  // namespace

// Counts from 1, so that 0 can mean a folder outside the layering: core gives 1, game 12, engine
// 0.
int LayerOf(const std::string& folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? 0 : static_cast<int>(it - kLayers.begin()) + 1;
}

Rules ReadRules(const fs::path& file) {
  std::istringstream in(ReadAll(file));
  Rules rules;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind, name, extra;
    words >> kind >> name;
    // Exactly two words pass: a missing name or a third word throws with file and line, so a
    // typing slip of that kind cannot drop a rule unseen.
    if (name.empty() || (words >> extra)) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected '<kind> <Class>'");
    }
    if (kind == "screen") {
      rules.screens.insert(name);
    } else if (kind == "service") {
      rules.services.insert(name);
    } else if (kind == "controller") {
      rules.controllers.insert(name);
    } else {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": unknown kind '" + kind + "'");
    }
  }
  return rules;
}

namespace {

// Reads "<word> <word>  # reason" lines, '#' starting the reason, and hands each to take with
// the place to name in an error; a line without a reason or with other than two words throws.
template <typename Take>
void ReadReasonedPairs(const fs::path& file, const std::string& expected, Take take) {
  std::istringstream in(ReadAll(file));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    const std::string body = Trim(line.substr(0, hash));
    if (body.empty()) continue;
    // The test for npos matters: npos + 1 wraps to 0, and the whole line would pass as its own
    // reason.
    const std::string reason = hash == std::string::npos ? std::string() : Trim(line.substr(hash + 1));
    std::istringstream words(body);
    std::string first, second, extra;
    words >> first >> second;
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    if (second.empty() || (words >> extra) || reason.empty()) {
      throw std::runtime_error(where + "expected '" + expected + "  # reason'");
    }
    take(first, second, reason, where);
  }
}

}  // namespace

// Check looks entries up by the file's path from the root and the header's path from src/, so they
// have to be written that way, as in src/core/A.cpp data/B.h. A pair listed twice keeps the later
// reason.
void ReadCoreIncludes(const fs::path& file, Rules& rules) {
  ReadReasonedPairs(
      file, "<file> <header>",
      [&](const std::string& from, const std::string& header, const std::string& reason, const std::string&) {
        rules.coreIncludes[{from, header}] = reason;
      });
}

void ReadUpwardArrows(const fs::path& file, Rules& rules) {
  ReadReasonedPairs(
      file, "<from folder> <to folder>",
      [&](const std::string& from, const std::string& to, const std::string& reason, const std::string& where) {
        // Both folders must be in the layering and the first strictly lower: data to panels is 2
        // to 10 and passes, panels to data or data to data throws.
        if (LayerOf(from) == 0 || LayerOf(to) == 0 || LayerOf(from) >= LayerOf(to)) {
          throw std::runtime_error(where + from + " -> " + to + " is no upward pair of game folders");
        }
        rules.upwardArrows[{from, to}] = reason;
      });
}

Report Check(const fs::path& root, const Rules& rules) {
  const fs::path src = root / "src";
  std::vector<SourceFile> files;
  std::set<std::string> gameFolders;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    // Collects the direct subfolders of src/ except engine; the rules below use them to tell a
    // game header from others.
    if (entry.is_directory() && entry.path().parent_path() == src && entry.path().filename() != "engine") {
      gameFolders.insert(entry.path().filename().string());
    }
    if (!entry.is_regular_file()) continue;
    const fs::path& p = entry.path();
    if (IsHeader(p) || p.extension() == ".cpp" || p.extension() == ".cc") files.push_back(Scan(root, p));
  }
  // Directory walks come in no fixed order; sorting makes the include reported for an unlisted
  // pair the same on each run.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.rel < b.rel; });

  const std::set<std::string> screens = Derived(rules.screens, files);
  const std::set<std::string> controllers = Derived(rules.controllers, files);

  Report report;
  // Header path (relative to src/) -> the screen it declares; services are left out.
  std::map<std::string, std::string> screenHeaders;
  std::set<std::string> ownedByScreen, ownedByController;  // headers, relative to src/
  for (const SourceFile& f : files) {
    if (!IsHeader(f.full)) continue;
    const std::string inSrc = fs::relative(f.full, src).generic_string();
    for (const auto& [name, bases] : f.classes) {
      if (screens.count(name)) {
        report.screenClasses[name] = inSrc;
        // Services count here too, so their own files may include screens, while leaving them out
        // of screenHeaders lets other files include them. A header with several screens keeps the
        // first one found.
        ownedByScreen.insert(inSrc);
        if (!rules.services.count(name) && !screenHeaders.count(inSrc)) screenHeaders[inSrc] = name;
      }
      if (controllers.count(name)) ownedByController.insert(inSrc);
    }
  }

  // The header a file belongs to: itself, the header of the same name, or the longest
  // header whose name starts the file's (GameCtlTime.cpp belongs to GameCtl.h).
  const auto ownerHeader = [&](const SourceFile& f) -> std::string {
    const fs::path inSrc = fs::relative(f.full, src);
    if (IsHeader(f.full)) return inSrc.generic_string();
    const std::string stem = f.full.stem().string();
    std::string best;
    // Only headers of the same folder count, and the longest match wins: with Game.h and GameCtl.h
    // present, GameCtlTime.cpp goes to GameCtl.h.
    for (const SourceFile& h : files) {
      if (!IsHeader(h.full) || h.full.parent_path() != f.full.parent_path()) continue;
      const std::string hs = h.full.stem().string();
      if (stem.rfind(hs, 0) == 0 && hs.size() > best.size()) best = hs;
    }
    return best.empty() ? std::string() : (inSrc.parent_path() / (best + ".h")).generic_string();
  };

  // The include as a path under src/, or empty when it names no file of the tree.
  const auto resolve = [&](const SourceFile& f, const std::string& path) -> std::string {
    // The path is tried from src/ first and then from the including file's folder. Normalising
    // turns a form like ../data/A.h into data/A.h, the form the tables below are keyed by.
    if (fs::exists(src / path)) return fs::path(path).lexically_normal().generic_string();
    const fs::path near = f.full.parent_path() / path;
    if (fs::exists(near)) return fs::relative(near, src).lexically_normal().generic_string();
    return {};
  };

  std::set<std::pair<std::string, std::string>> listedMade;
  // Upward includes: the first line of each pair not listed is reported, so the listing names
  // one place per missing pair rather than every line behind it.
  std::set<std::pair<std::string, std::string>> arrowsMade, arrowsReported;
  for (const SourceFile& f : files) {
    const int fromLayer = LayerOf(f.folder);
    if (fromLayer == 0) continue;
    for (const Include& inc : f.includes) {
      const std::string resolved = resolve(f, inc.path);
      if (resolved.empty()) continue;
      const std::string to = fs::path(resolved).begin()->string();
      // Folders outside the layering give 0 and fall out here, as do equal and lower layers.
      if (LayerOf(to) <= fromLayer) continue;
      const std::pair<std::string, std::string> pair{f.folder, to};
      // Recorded before the listing is consulted, so that a listed pair counts as used in the last
      // step.
      arrowsMade.insert(pair);
      if (rules.upwardArrows.count(pair) || !arrowsReported.insert(pair).second) continue;
      report.breaches.push_back({f.rel, inc.line,
                                 "src/" + f.folder + "/ includes " + resolved + " of the higher folder src/" + to +
                                     "/; reach it through MsgCenter, a callback or an interface the lower folder "
                                     "owns, or list the pair with its reason in tests/layers/upward-arrows.txt"});
    }
  }
  for (const SourceFile& f : files) {
    if (f.folder == "core") {
      for (const Include& inc : f.includes) {
        const std::string resolved = resolve(f, inc.path);
        if (resolved.empty()) continue;
        const std::string first = fs::path(resolved).begin()->string();
        if (!gameFolders.count(first) || kCoreMayInclude.count(first)) continue;
        // This exception covers one file and one header and does not replace the folder pair: the
        // upward pass also looks at core, so an include of data/ from there needs both listings.
        if (rules.coreIncludes.count({f.rel, resolved})) {
          listedMade.insert({f.rel, resolved});
          continue;
        }
        report.breaches.push_back({f.rel, inc.line,
                                   "src/core/ includes the subsystem header " + resolved +
                                       "; reach it through MsgCenter, a callback or an interface core owns, or "
                                       "list it with its reason in tests/layers/core-includes.txt"});
      }
      continue;
    }
    if (f.folder == "engine") {
      for (const Include& inc : f.includes) {
        const std::string resolved = resolve(f, inc.path);
        // An include that names no existing file is still judged by the path as written, so one
        // whose first folder is a game folder counts as a breach.
        const std::string head = resolved.empty() ? inc.path : resolved;
        const std::string first = fs::path(head).begin()->string();
        if (gameFolders.count(first)) {
          report.breaches.push_back({f.rel, inc.line, "the platform layer includes the game header " + head});
        }
      }
      continue;
    }
    if (const auto apart = kApartFolders.find(f.folder); apart != kApartFolders.end()) {
      for (const Include& inc : f.includes) {
        const std::string resolved = resolve(f, inc.path);
        const std::string head = resolved.empty() ? inc.path : resolved;
        const std::string first = fs::path(head).begin()->string();
        if (gameFolders.count(first) && first != f.folder && !apart->second.count(first)) {
          report.breaches.push_back(
              {f.rel, inc.line,
               "src/" + f.folder + "/ includes the game header " + head + "; it shares only the protocol header"});
        }
      }
      continue;
    }
    const bool record = kRecordFolders.count(f.folder) > 0;
    const bool mixed = kMixedFolders.count(f.folder) > 0;
    if (!record && !mixed) continue;
    if (mixed) {
      // A file without an owner gets an empty string, which is in neither set, so its includes are
      // checked.
      const std::string owner = ownerHeader(f);
      if (ownedByScreen.count(owner) || ownedByController.count(owner)) continue;
    }
    for (const Include& inc : f.includes) {
      const auto it = screenHeaders.find(resolve(f, inc.path));
      if (it == screenHeaders.end()) continue;
      report.breaches.push_back({f.rel, inc.line,
                                 "a record, catalogue or manager includes the screen " + it->first + " (" + it->second +
                                     "); post a MsgCenter message or call a callback the "
                                     "controller set instead"});
    }
  }
  for (const auto& [listed, reason] : rules.coreIncludes) {
    if (listedMade.count(listed)) continue;
    report.breaches.push_back(
        {listed.first, 0, "tests/layers/core-includes.txt lists " + listed.second + ", which it no longer includes"});
  }
  for (const auto& [listed, reason] : rules.upwardArrows) {
    if (arrowsMade.count(listed)) continue;
    report.breaches.push_back({"tests/layers/upward-arrows.txt", 0,
                               "lists " + listed.first + " -> " + listed.second + ", which no include makes any more"});
  }
  // Breaches come from several loops; ordering by file, line and text makes the report stable and
  // puts each file's entries together.
  std::sort(report.breaches.begin(), report.breaches.end(), [](const Breach& a, const Breach& b) {
    return std::tie(a.file, a.line, a.text) < std::tie(b.file, b.line, b.text);
  });
  return report;
}

}  // namespace layers
