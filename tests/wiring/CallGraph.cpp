/*
 * Builds a reachability graph of the built binary from the text printed by nm, objdump and
 * readelf, and answers which functions and vtables can be reached from main, the static
 * initializers and data no symbol covers. Load makes one node per symbol address, adds edges from
 * instructions and relocations, then walks the graph twice: once in full, and once holding back
 * the second mode's scene builder until reached code calls that mode's entry. The queries
 * afterwards read only the marks and edges those walks left. Everything depends on the node list
 * staying sorted by address and unchanged once edges exist, since edges are indices into it.
 */
#include "wiring/CallGraph.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "wiring/WiringSupport.h"

namespace wiring {

namespace {

// Takes bare lower-case digits with no 0x prefix, as the tools print them: "1f" gives 1 * 16 + 15
// = 31. Any other character fails the whole string, which is how callers tell an address column
// from other text; v may then hold a partial value.
bool ParseHex(std::string_view s, unsigned long& v) {
  if (s.empty()) return false;
  v = 0;
  for (char c : s) {
    int d = 0;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else {
      return false;
    }
    v = v * 16 + static_cast<unsigned long>(d);
  }
  return true;
}

std::string CutParameters(std::string name) {
  // "game::A::B(int) const" -> "game::A::B"; the parentheses of "(anonymous namespace)",
  // of a lambda's "{lambda(int)#1}" and of "operator()" are part of the name.
  for (size_t at; (at = name.find("(anonymous namespace)")) != std::string::npos;) name.replace(at, 21, "{anonymous}");
  // A function returning a string carries the library's tag in its name: "game::A::B[abi:cxx11]".
  for (size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
  // Parentheses inside braces belong to a lambda or to the rewritten anonymous namespace, so only
  // one at depth zero can open the parameter list.
  int braces = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '{') ++braces;
    if (c == '}') --braces;
    if (c != '(' || braces > 0) continue;
    if (i >= 8 && name.compare(i - 8, 8, "operator") == 0 && name.compare(i, 2, "()") == 0) {
      // Steps over the operator's own pair: "A::operator()(int)" is cut at the second "(" and
      // gives "A::operator()".
      ++i;
      continue;
    }
    return name.substr(0, i);
  }
  return name;
}

}  // namespace

// The tools run once, on the first call; every later caller in the process shares the same
// finished graph.
const CallGraph& CallGraph::OfSect() {
  static const CallGraph graph = [] {
    CallGraph g;
    g.Load();
    return g;
  }();
  return graph;
}

// Maps any address inside a symbol to its node, so a jump into the middle of a function still
// counts for it. With a symbol at 0x100 of size 0x20, 0x11f finds it and 0x120 gives -1. A symbol
// without a size matches its exact address only.
int CallGraph::Find(unsigned long addr) const {
  auto it =
      std::upper_bound(nodes_.begin(), nodes_.end(), addr, [](unsigned long a, const Node& n) { return a < n.addr; });
  if (it == nodes_.begin()) return -1;
  --it;
  if (addr == it->addr || addr < it->addr + it->size) return static_cast<int>(it - nodes_.begin());
  return -1;
}

void CallGraph::Load() {
  const std::string sect = SectPath().string();
  // Symbols: "address size kind name" (size missing for some).
  std::map<unsigned long, Node> byAddr;
  {
    std::istringstream in(RunCommand("nm -S -C --defined-only '" + sect + "' 2>/dev/null"));
    for (std::string line; std::getline(in, line);) {
      std::istringstream f(line);
      std::string a, b, c;
      if (!(f >> a >> b)) continue;
      unsigned long addr = 0, size = 0;
      if (!ParseHex(a, addr)) continue;
      std::string kind;
      // A one-letter second column is the kind itself, on a line that has no size; the size then
      // stays 0.
      if (b.size() == 1) {
        kind = b;
      } else {
        if (!ParseHex(b, size) || !(f >> c)) continue;
        kind = c;
      }
      std::string name;
      std::getline(f, name);
      name.erase(0, name.find_first_not_of(' '));
      const char k = kind.empty() ? '?' : kind[0];
      // Text and weak symbols count as functions. The data kinds are kept as nodes too, because
      // vtables and function tables carry the edges that lead on to functions.
      const bool function = k == 'T' || k == 't' || k == 'W' || k == 'w';
      if (!function && k != 'D' && k != 'd' && k != 'R' && k != 'r' && k != 'V' && k != 'v' && k != 'B' && k != 'b' &&
          k != 'u')
        continue;
      // Aliases at one address merge into a single node that holds all their names, the largest
      // size and the function flag if any of them has it.
      Node& n = byAddr[addr];
      n.addr = addr;
      n.size = std::max(n.size, size);
      n.function = n.function || function;
      n.names.push_back(CutParameters(name));
    }
  }
  // The map hands nodes over in address order, which Find's binary search needs.
  for (auto& [addr, n] : byAddr) nodes_.push_back(std::move(n));
  // With no symbols there are no roots either, and each query reports nothing found or reached.
  if (nodes_.empty()) return;

  auto addEdge = [this](int from, int to) {
    if (from >= 0 && to >= 0 && from != to) nodes_[static_cast<size_t>(from)].out.push_back(to);
  };

  // Code: every "<symbol>" annotation of an instruction names the address before it.
  {
    const std::string dump = RunCommand("objdump -d --no-show-raw-insn '" + sect + "' 2>/dev/null");
    // The function whose instructions are being read, or -1 while its header's address matches no
    // node; those instructions add no edges.
    int current = -1;
    size_t pos = 0;
    while (pos < dump.size()) {
      size_t end = dump.find('\n', pos);
      if (end == std::string::npos) end = dump.size();
      std::string_view line(dump.data() + pos, end - pos);
      pos = end + 1;
      if (line.empty()) continue;
      if (line[0] != ' ') {
        // "0000000000abc <name>:"
        const size_t sp = line.find(' ');
        unsigned long addr = 0;
        if (sp != std::string_view::npos && line.ends_with(">:") && ParseHex(line.substr(0, sp), addr))
          current = Find(addr);
        continue;
      }
      // The last annotation on the line is taken, then the digits before it are walked back: "call
      // 401136 <f+0x6>" gives 0x401136, which Find places inside f.
      const size_t lt = line.rfind(" <");
      if (lt == std::string_view::npos || current < 0) continue;
      size_t start = lt;
      while (start > 0 && std::isxdigit(static_cast<unsigned char>(line[start - 1]))) --start;
      unsigned long target = 0;
      if (ParseHex(line.substr(start, lt - start), target)) addEdge(current, Find(target));
    }
  }

  // Data: relocations fill vtables, tables of functions and the static initializers.
  unsigned long initStart = 0, initEnd = 0;
  {
    std::istringstream in(RunCommand("readelf -SW '" + sect + "' 2>/dev/null"));
    for (std::string line; std::getline(in, line);) {
      // Reading starts at the section name because the bracketed index before it may itself
      // contain a space.
      const size_t at = line.find(".init_array");
      if (at == std::string::npos) continue;
      std::istringstream f(line.substr(at));
      std::string name, type, addr, off, size;
      if (f >> name >> type >> addr >> off >> size) {
        ParseHex(addr, initStart);
        unsigned long s = 0;
        ParseHex(size, s);
        initEnd = initStart + s;
      }
    }
  }
  {
    std::istringstream in(RunCommand("readelf -rW '" + sect + "' 2>/dev/null"));
    for (std::string line; std::getline(in, line);) {
      std::istringstream f(line);
      std::string off, info, type, a, b;
      if (!(f >> off >> info >> type)) continue;
      unsigned long where = 0, target = 0;
      if (!ParseHex(off, where)) continue;
      if (type == "R_X86_64_RELATIVE") {
        // A relative relocation has no symbol; its addend is the target address.
        if (!(f >> a) || !ParseHex(a, target)) continue;
      } else if (type == "R_X86_64_64" || type == "R_X86_64_GLOB_DAT") {
        // Here the symbol's value comes first, then its name and addend: value 4000 with "+ 10"
        // targets 0x4010. A value of zero means the symbol is not defined in this binary, so there
        // is no node to link.
        if (!(f >> a) || !ParseHex(a, target) || target == 0) continue;
        if (f >> b) {
          std::string plus, add;
          unsigned long addend = 0;
          if (f >> plus >> add && ParseHex(add, addend)) target += addend;
        }
      } else {
        continue;
      }
      const int to = Find(target);
      if (to < 0) continue;
      // Slots of the initializer array run before main without a caller, so their targets become
      // roots instead of edges.
      const int from = (where >= initStart && where < initEnd) ? -1 : Find(where);
      if (from < 0) {
        roots_.push_back(to);  // a static initializer, or data no symbol covers: kept
      } else {
        addEdge(from, to);
      }
    }
  }
  for (size_t i = 0; i < nodes_.size(); ++i)
    for (const std::string& n : nodes_[i].names)
      if (n == "main") roots_.push_back(static_cast<int>(i));

  Walk(roots_, false);
  WalkMainMode();
}

// Marks all that the stack leads to, in the flag of the chosen walk. Marking before following the
// edges ends cycles, and nodes marked by an earlier walk of the same kind are not expanded again.
void CallGraph::Walk(std::vector<int> stack, bool cutSecondMode) {
  auto mark = [&](Node& n) -> bool& { return cutSecondMode ? n.reachedMain : n.reached; };
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    Node& n = nodes_[static_cast<size_t>(i)];
    if (mark(n)) continue;
    if (cutSecondMode && !secondModeEntered_ && IsSecondModeBuilder(n)) {
      // Set aside unmarked, so that a later walk can still enter it. It may be listed more than
      // once, which the mark check absorbs.
      cutBuilders_.push_back(i);
      continue;
    }
    mark(n) = true;
    for (int o : n.out)
      if (!mark(nodes_[static_cast<size_t>(o)])) stack.push_back(o);
  }
}

bool CallGraph::IsSecondModeBuilder(const Node& n) {
  return std::any_of(n.names.begin(), n.names.end(),
                     [](const std::string& s) { return s.find(kSecondModeBuilder) != std::string::npos; });
}

void CallGraph::WalkMainMode() {
  // The scene builder is registered by name, so the registration alone reaches it; the scene
  // is loaded in play only where reached code calls the mode's way in. Once the walk that
  // leaves the builder out reaches that way in, the builder's scene counts as played.
  Walk(roots_, true);
  const Node* entry = Named(kSecondModeEntry);
  if (entry == nullptr || !entry->reachedMain) return;
  // Must be set before the second walk, or Walk would set the same builders aside again.
  secondModeEntered_ = true;
  std::vector<int> builders;
  builders.swap(cutBuilders_);
  Walk(builders, true);
}

const CallGraph::Node* CallGraph::Named(std::string_view name) const {
  for (const Node& n : nodes_)
    if (n.function)
      for (const std::string& s : n.names)
        if (s == name) return &n;
  return nullptr;
}

// Joins the classes of this name in any namespace under game: "Foo" matches "game::Foo" and
// "game::ui::Foo", but not "game::BarFoo", since the suffix includes the "::".
CallGraph::ClassReach CallGraph::Vtable(std::string_view className) const {
  ClassReach r;
  const std::string suffix = "::" + std::string(className);
  for (const Node& n : nodes_)
    for (const std::string& s : n.names)
      if (s.rfind("vtable for game::", 0) == 0 && s.ends_with(suffix)) {
        r.linked = true;
        r.reached = r.reached || n.reached;
        r.reachedMain = r.reachedMain || n.reachedMain;
      }
  return r;
}

bool CallGraph::ReachesTailInMainMode(std::string_view tail) const {
  const std::string suffix = "::" + std::string(tail);
  for (const Node& n : nodes_)
    if (n.function && n.reachedMain)
      for (const std::string& s : n.names)
        if (s.ends_with(suffix)) return true;
  return false;
}

bool CallGraph::Defines(std::string_view name) const { return Named(name) != nullptr; }

bool CallGraph::Reaches(std::string_view name) const {
  // Overloads and clones share the name: any one reached counts.
  for (const Node& n : nodes_)
    if (n.function && n.reached)
      for (const std::string& s : n.names)
        if (s == name) return true;
  return false;
}

bool CallGraph::ReachesInMainMode(std::string_view name) const {
  for (const Node& n : nodes_)
    if (n.function && n.reachedMain)
      for (const std::string& s : n.names)
        if (s == name) return true;
  return false;
}

// Breadth-first, so the path is a shortest one, root first; it is empty when nothing of that name
// is reached. In parent, -2 means unseen and -1 a root, which ends the walk back. Each step shows
// its node's first name, which may be an alias of the name asked for.
std::vector<std::string> CallGraph::PathTo(std::string_view name, bool mainMode) const {
  std::vector<int> parent(nodes_.size(), -2);
  std::vector<int> queue;
  for (int r : roots_)
    if (parent[static_cast<size_t>(r)] == -2) {
      parent[static_cast<size_t>(r)] = -1;
      queue.push_back(r);
    }
  for (size_t q = 0; q < queue.size(); ++q) {
    const Node& n = nodes_[static_cast<size_t>(queue[q])];
    // The same cut as in Walk, so that a main-mode path agrees with the main-mode marks.
    if (mainMode && !secondModeEntered_ && IsSecondModeBuilder(n)) continue;
    if (n.function && std::find(n.names.begin(), n.names.end(), name) != n.names.end()) {
      std::vector<std::string> path;
      for (int i = queue[q]; i >= 0; i = parent[static_cast<size_t>(i)])
        path.insert(path.begin(), nodes_[static_cast<size_t>(i)].names.front());
      return path;
    }
    for (int o : n.out)
      if (parent[static_cast<size_t>(o)] == -2) {
        parent[static_cast<size_t>(o)] = queue[q];
        queue.push_back(o);
      }
  }
  return {};
}

namespace {
bool IsGameFunction(const std::string& s) { return s.rfind("game::", 0) == 0; }
}  // namespace

// Counts nodes, not names, so aliases at one address count once. The unreached and
// second-mode-only counts never overlap.
CallGraph::Counts CallGraph::GameCounts() const {
  Counts c;
  for (const Node& n : nodes_) {
    if (!n.function || std::none_of(n.names.begin(), n.names.end(), IsGameFunction)) continue;
    ++c.functions;
    if (!n.reached) {
      ++c.unreached;
    } else if (!n.reachedMain) {
      ++c.secondModeOnly;
    }
  }
  return c;
}

std::vector<std::string> CallGraph::UnreachedGameFunctions() const {
  std::vector<std::string> names;
  for (const Node& n : nodes_)
    if (n.function && !n.reached)
      for (const std::string& s : n.names)
        if (IsGameFunction(s)) names.push_back(s);
  std::sort(names.begin(), names.end());
  // Overloads share a name once their parameters are cut. A name listed here can still satisfy
  // Reaches when another overload is reached.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace wiring
