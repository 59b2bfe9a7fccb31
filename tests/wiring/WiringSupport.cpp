#include "wiring/WiringSupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace wiring {

fs::path SourceRoot() {
  if (const char* s = std::getenv("SECT_SOURCE"); s != nullptr && *s != 0) return s;
  return SECT_SOURCE_DIR;
}

fs::path BuildDir() {
  if (const char* b = std::getenv("SECT_BINARY"); b != nullptr && *b != 0) return fs::path(b).parent_path();
  return SECT_BUILD_DIR;
}

fs::path SectPath() { return BuildDir() / "sect"; }

std::string SourceFile::Folder() const {
  const size_t a = path.find('/');
  const size_t b = path.find('/', a + 1);
  return path.substr(a + 1, b - a - 1);
}

std::string SourceFile::Stem() const { return fs::path(path).stem().string(); }

std::string SourceFile::Unit() const {
  std::string u = path.substr(4);
  return u.substr(0, u.rfind('.'));
}

int SourceFile::LineOf(size_t offset) const {
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

std::string SourceFile::LineAt(size_t offset) const {
  const size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  const size_t end = text.find('\n', offset);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string StripComments(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  size_t i = 0;
  const size_t n = t.size();
  while (i < n) {
    if (t.compare(i, 2, "//") == 0) {
      while (i < n && t[i] != '\n') ++i;
      continue;
    }
    if (t.compare(i, 2, "/*") == 0) {
      const size_t end = t.find("*/", i + 2);
      const size_t stop = end == std::string_view::npos ? n : end + 2;
      for (; i < stop; ++i)
        if (t[i] == '\n') out += '\n';
      continue;
    }
    if (t[i] == 'R' && i + 1 < n && t[i + 1] == '"' &&
        (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
      const size_t open = t.find('(', i + 2);
      if (open != std::string_view::npos) {
        const std::string close = ")" + std::string(t.substr(i + 2, open - i - 2)) + "\"";
        const size_t end = t.find(close, open);
        const size_t stop = end == std::string_view::npos ? n : end + close.size();
        out.append(t.substr(i, stop - i));
        i = stop;
        continue;
      }
    }
    if (t[i] == '"' || (t[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
      const char q = t[i];
      size_t j = i + 1;
      while (j < n && t[j] != q && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, n);
      out.append(t.substr(i, j - i));
      i = j;
      continue;
    }
    out += t[i++];
  }
  return out;
}

const std::vector<SourceFile>& SourceFiles() {
  static const std::vector<SourceFile> files = [] {
    std::vector<SourceFile> all;
    const fs::path root = SourceRoot();
    for (const auto& e : fs::recursive_directory_iterator(root / "src")) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      all.push_back({fs::relative(e.path(), root).generic_string(), StripComments(text.str())});
    }
    std::sort(all.begin(), all.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return all;
  }();
  return files;
}

const std::vector<std::string>& GameFolders() {
  static const std::vector<std::string> folders = {"core",  "data",  "skills", "battle", "missions", "items",
                                                   "world", "story", "plots",  "panels", "online",   "game"};
  return folders;
}

namespace {

// "Name = 12," entries of the enum whose body starts at the opening text.
std::vector<std::string> EnumNames(const std::string& path, const std::string& opening) {
  std::vector<std::string> names;
  for (const SourceFile& f : SourceFiles()) {
    if (f.path != path) continue;
    const size_t from = f.text.find(opening);
    if (from == std::string::npos) break;
    const std::string body = f.text.substr(from, f.text.find("};", from) - from);
    static const std::regex entry(R"((\w+) = (\d+),)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it) {
      const size_t v = std::stoul((*it)[2]);
      if (names.size() <= v) names.resize(v + 1);
      names[v] = (*it)[1];
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> MessageTypeNames() { return EnumNames("src/core/MsgCenter.h", "enum class Type : int {"); }
std::vector<std::string> BattleKindNames() { return EnumNames("src/missions/BtlInfo.h", "enum class Type : int {"); }

std::map<std::string, ListEntry> ReadList(const std::string& file, std::vector<std::string>* problems) {
  std::map<std::string, ListEntry> entries;
  std::ifstream in(SourceRoot() / "tests/wiring/exceptions" / file);
  if (!in && problems) problems->push_back("missing list tests/wiring/exceptions/" + file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t end = line.find_first_of(" \t", start);
    const std::string name = line.substr(start, end - start);
    const size_t why = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", end);
    const std::string reason = why == std::string::npos ? "" : line.substr(why);
    if (problems && reason.empty())
      problems->push_back("tests/wiring/exceptions/" + file + ":" + std::to_string(number) + ": " + name +
                          " has no reason: say what is missing");
    if (problems && entries.contains(name))
      problems->push_back("tests/wiring/exceptions/" + file + ":" + std::to_string(number) + ": " + name +
                          " is listed twice");
    entries[name] = {reason, number};
  }
  return entries;
}

std::vector<std::string> CompareWithList(const Gaps& gaps, const std::string& file) {
  std::vector<std::string> failures;
  const auto list = ReadList(file, &failures);
  const std::string where = "tests/wiring/exceptions/" + file;
  for (const auto& [name, missing] : gaps)
    if (!list.contains(name))
      failures.push_back(name + ": " + missing + " (wire it in, or add a line \"" + name + " <the missing link>\" to " +
                         where + ")");
  for (const auto& [name, entry] : list)
    if (!gaps.contains(name))
      failures.push_back(name + " is no longer a gap: remove this line from " + where + ":" +
                         std::to_string(entry.line));
  return failures;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "  " + l + "\n";
  return all;
}

std::string RunCommand(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 65536> buf;
  size_t got = 0;
  while ((got = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), got);
  return out;
}

namespace {

std::vector<std::string> NmLines(const std::string& args) {
  std::vector<std::string> lines;
  std::istringstream in(RunCommand("nm " + args + " '" + SectPath().string() + "' 2>/dev/null"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

const std::set<std::string>& SectSymbols() {
  static const std::set<std::string> symbols = [] {
    std::set<std::string> s;
    for (const std::string& line : NmLines("--defined-only")) {
      std::istringstream f(line);
      std::string addr, kind, name;
      if (f >> addr >> kind >> name) s.insert(name);
    }
    return s;
  }();
  return symbols;
}

const std::set<std::string>& SectFunctions() {
  static const std::set<std::string> functions = [] {
    std::set<std::string> s;
    for (const std::string& line : NmLines("--defined-only -C")) {
      if (line.size() < 20) continue;
      const size_t kindAt = line.find(' ');
      if (kindAt == std::string::npos || kindAt + 3 > line.size()) continue;
      const char kind = line[kindAt + 1];
      if (kind != 'T' && kind != 't' && kind != 'W' && kind != 'w') continue;
      std::string name = line.substr(kindAt + 3);
      const size_t paren = name.find('(');
      if (paren != std::string::npos) name.resize(paren);
      for (size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
      s.insert(name);
    }
    return s;
  }();
  return functions;
}

}  // namespace wiring
