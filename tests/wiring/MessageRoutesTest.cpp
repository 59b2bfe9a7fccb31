#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <sstream>

#include "core/MsgRoutes.h"
#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;
using game::routes::Mode;

// What the source says about one message type: the units that post it and those that handle
// it. A handler compares the type (a case label, == or !=, or the ends of a range guard); a
// sender posts it, or passes the type on to something that posts it (a table of types, a
// helper taking the type). A unit that handles a type may also name it otherwise (an index
// into its own lists): that counts for neither side.
struct Uses {
  std::set<std::string> senders, receivers;
};

std::vector<std::string> TypeNames() {
  std::vector<std::string> names = MessageTypeNames();
  names.resize(game::MsgCenter::kTypeCount);
  return names;
}

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::map<std::string, Uses> ScanUses(const std::vector<std::string>& names) {
  std::map<std::string, int> number;
  for (size_t i = 1; i < names.size(); ++i) number[names[i]] = static_cast<int>(i);
  std::map<std::string, Uses> uses;
  static const std::regex alias(R"(using (\w+) = MsgCenter::Type;)");
  static const std::regex caseBefore(R"(\bcase\s*$)");
  static const std::regex compareBefore(R"([=!]=\s*$)");
  for (const SourceFile& f : SourceFiles()) {
    if (f.path == "src/core/MsgCenter.h" || f.path == "src/core/MsgCenter.cpp" || f.path == "src/core/MsgRoutes.h")
      continue;
    std::vector<std::string> prefixes = {"MsgCenter::Type::", "MsgType::"};
    for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), alias); it != std::sregex_iterator(); ++it)
      prefixes.push_back(std::string((*it)[1]) + "::");
    struct Mention {
      std::string name;
      size_t at;
      bool handles, posts, rangeEnd;
    };
    std::vector<Mention> mentions;
    for (const std::string& prefix : prefixes) {
      for (size_t at = f.text.find(prefix); at != std::string::npos; at = f.text.find(prefix, at + 1)) {
        if (at > 0 && (IdentChar(f.text[at - 1]) || f.text[at - 1] == ':')) continue;
        size_t end = at + prefix.size();
        while (end < f.text.size() && IdentChar(f.text[end])) ++end;
        const std::string name = f.text.substr(at + prefix.size(), end - at - prefix.size());
        if (!number.contains(name)) continue;
        const size_t lineStart = f.text.rfind('\n', at) == std::string::npos ? 0 : f.text.rfind('\n', at) + 1;
        const std::string before = f.text.substr(lineStart, at - lineStart);
        const std::string line = f.LineAt(at);
        Mention m{name, at, false, false, false};
        m.handles = std::regex_search(before, caseBefore) || std::regex_search(before, compareBefore);
        m.rangeEnd = before.ends_with("static_cast<int>(") && line.find("||") != std::string::npos;
        m.posts = before.find("Post(") != std::string::npos;
        mentions.push_back(m);
      }
    }
    // A range guard ("t < static_cast<int>(Type::A) || t > static_cast<int>(Type::B)")
    // handles every type from A to B.
    std::map<int, std::vector<const Mention*>> rangeByLine;
    for (const Mention& m : mentions)
      if (m.rangeEnd) rangeByLine[f.LineOf(m.at)].push_back(&m);
    std::set<std::string> handled;
    for (const Mention& m : mentions)
      if (m.handles) handled.insert(m.name);
    for (const auto& [line, ends] : rangeByLine) {
      if (ends.size() != 2) continue;
      const int a = number[ends[0]->name], b = number[ends[1]->name];
      for (int v = std::min(a, b); v <= std::max(a, b); ++v) handled.insert(names[static_cast<size_t>(v)]);
    }
    for (const std::string& n : handled) uses[n].receivers.insert(f.Unit());
    for (const Mention& m : mentions) {
      if (m.handles || m.rangeEnd) continue;
      if (m.posts || !handled.contains(m.name)) uses[m.name].senders.insert(f.Unit());
    }
  }
  return uses;
}

std::set<std::string> Words(std::string_view text) {
  std::set<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

std::string Listed(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& w : s) out += (out.empty() ? "" : " ") + w;
  return "\"" + out + "\"";
}

// The routing table beside the enum is complete and true to the source: one row per type in
// order, each row's senders and receivers are the units that post and handle the type.
TEST(MessageRoutesTest, TheRoutingTableMatchesThePostsAndHandlersOfTheSource) {
  const auto names = TypeNames();
  const auto uses = ScanUses(names);
  std::vector<std::string> failures;
  int row = 0;
  for (const game::routes::Route& r : game::routes::kRoutes) {
    ++row;
    const int v = static_cast<int>(r.type);
    const std::string& name = names[static_cast<size_t>(v)];
    if (v != row)
      failures.push_back("row " + std::to_string(row) + " is type " + std::to_string(v) + ": keep the enum's order");
    const Uses u = uses.contains(name) ? uses.at(name) : Uses{};
    if (Words(r.senders) != u.senders)
      failures.push_back(name + ": the row's senders are \"" + std::string(r.senders) + "\", the source's " +
                         Listed(u.senders));
    if (Words(r.receivers) != u.receivers)
      failures.push_back(name + ": the row's receivers are \"" + std::string(r.receivers) + "\", the source's " +
                         Listed(u.receivers));
    if (r.mode == Mode::None && r.note.empty())
      failures.push_back(name + ": a row of mode None says in its note why no receiver acts on it");
  }
  EXPECT_TRUE(failures.empty()) << "src/core/MsgRoutes.h is out of date:\n" << Join(failures);
}

// A type the table routes (mode not None) is both posted and handled in src/; one without a
// sender or a receiver stands in messages.txt with the missing link until it is wired.
TEST(MessageRoutesTest, EveryRoutedTypeHasASenderAndAReceiver) {
  const auto names = TypeNames();
  const auto uses = ScanUses(names);
  Gaps gaps;
  int noSender = 0, noReceiver = 0;
  for (const game::routes::Route& r : game::routes::kRoutes) {
    const std::string& name = names[static_cast<size_t>(r.type)];
    const Uses u = uses.contains(name) ? uses.at(name) : Uses{};
    if (u.senders.empty() && !u.receivers.empty()) ++noSender;
    if (!u.senders.empty() && u.receivers.empty()) ++noReceiver;
    if (r.mode == Mode::None) continue;
    if (u.senders.empty() && u.receivers.empty()) {
      gaps[name] = "routed, but nothing in src/ posts or handles it";
    } else if (u.senders.empty()) {
      gaps[name] = "handled by " + Listed(u.receivers) + " but nothing in src/ posts it";
    } else if (u.receivers.empty()) {
      gaps[name] = "posted by " + Listed(u.senders) + " but nothing in src/ handles it";
    }
  }
  std::cout << "message types with a handler and no sender: " << noSender << ", posted and not handled: " << noReceiver
            << " (routed gaps listed: " << gaps.size() << ")\n";
  const auto failures = CompareWithList(gaps, "messages.txt");
  EXPECT_TRUE(failures.empty()) << Join(failures);
}

}  // namespace
