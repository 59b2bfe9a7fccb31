#include <gtest/gtest.h>

#include <iostream>
#include <regex>

#include "support/Sanitized.h"
#include "wiring/CallGraph.h"
#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;

// The class declarations of src/ with their bases (namespaces and template arguments cut).
std::map<std::string, std::pair<std::string, std::set<std::string>>> ClassBases() {
  std::map<std::string, std::pair<std::string, std::set<std::string>>> classes;  // name -> (unit, bases)
  static const std::regex decl(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;()]+)\{)");
  for (const SourceFile& f : SourceFiles()) {
    if (!f.path.ends_with(".h")) continue;
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), decl); it != std::sregex_iterator(); ++it) {
      std::string list = (*it)[2];
      std::set<std::string> bases;
      int depth = 0;
      std::string cur;
      auto flush = [&] {
        static const std::regex word(R"((?:public|protected|private|virtual)\s+)");
        std::string b = std::regex_replace(cur, word, "");
        b.erase(0, b.find_first_not_of(" \t\n"));
        b.erase(b.find_last_not_of(" \t\n") + 1);
        if (const size_t c = b.rfind("::"); c != std::string::npos) b = b.substr(c + 2);
        if (!b.empty()) bases.insert(b);
        cur.clear();
      };
      for (char c : list) {
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth > 0 || c == '>') continue;
        if (c == ',') {
          flush();
        } else {
          cur += c;
        }
      }
      flush();
      classes[(*it)[1]] = {f.Unit(), bases};
    }
  }
  return classes;
}

// Every concrete screen, behaviour and component class of the game folders (a class under
// engine::Component that no class derives from) is constructed by code the game reaches from
// main, in the mode the game loads: its vtable is referred to from reached code.
TEST(CreatedClassesTest, EveryConcreteComponentClassIsCreatedInPlay) {
  SKIP_READ_BACK_UNDER_SANITIZERS();
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded()) << "cannot read " << SectPath();
  const auto classes = ClassBases();
  // The component family: Component and everything below it.
  std::set<std::string> family = {"Component"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, info] : classes)
      if (!family.contains(name))
        for (const std::string& b : info.second)
          if (family.contains(b)) {
            family.insert(name);
            grew = true;
            break;
          }
  }
  std::set<std::string> bases;
  for (const auto& [name, info] : classes) bases.insert(info.second.begin(), info.second.end());
  Gaps never, secondOnly;
  int concrete = 0;
  for (const auto& [name, info] : classes) {
    const std::string folder = info.first.substr(0, info.first.find('/'));
    if (!family.contains(name) || bases.contains(name) || folder == "engine" || folder == "app" || folder == "server")
      continue;
    ++concrete;
    const CallGraph::ClassReach r = g.Vtable(name);
    if (!r.reached) {
      never[name] = std::string(r.linked ? "linked but " : "not linked, ") + "never created (" + info.first + ")";
    } else if (!r.reachedMain) {
      secondOnly[name] = "created only in the second mode's scene, which the game never loads (" + info.first + ")";
    }
  }
  std::cout << "concrete component classes: " << concrete << ", never created: " << never.size()
            << ", only in the second mode: " << secondOnly.size() << "\n";
  auto failures = CompareWithList(never, "never-created.txt");
  const auto second = CompareWithList(secondOnly, "second-mode-only.txt");
  failures.insert(failures.end(), second.begin(), second.end());
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace

namespace {

using namespace wiring;

// What the game leaves out on purpose stays out: no header declares a listed class, no
// source defines a listed operation, and the built game holds neither.
TEST(CreatedClassesTest, WhatIsLeftOutStaysOut) {
  std::vector<std::string> problems;
  const auto entries = ReadList("left-out.txt", &problems);
  ASSERT_TRUE(problems.empty()) << Join(problems);
  const CallGraph& g = CallGraph::OfSect();
  ASSERT_TRUE(g.Loaded());
  std::vector<std::string> failures;
  for (const auto& [name, entry] : entries) {
    const size_t sep = name.rfind("::");
    const std::regex pattern(sep == std::string::npos ? R"(\b(?:class|struct)\s+)" + name + R"(\b\s*(?:final\s*)?[:{])"
                                                      : name.substr(0, sep) + "::" + name.substr(sep + 2) + R"(\s*\()");
    for (const SourceFile& f : SourceFiles())
      if (std::regex_search(StripComments(f.text), pattern))
        failures.push_back(name + " is back in " + f.path + " (left-out.txt:" + std::to_string(entry.line) + ")");
    if (sep != std::string::npos && g.Defines("game::" + name)) failures.push_back(name + " is in sect");
    if (sep == std::string::npos && g.Vtable(name).linked) failures.push_back(name + " is in sect");
  }
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace
