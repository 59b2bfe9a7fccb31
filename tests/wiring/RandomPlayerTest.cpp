#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "support/SectProcess.h"
#include "wiring/RandomPlayer.h"
#include "wiring/WiringSupport.h"

namespace {

using namespace wiring;

std::vector<uint64_t> Seeds() {
  const char* env = std::getenv("RANDOM_PLAYER_SEEDS");
  std::vector<uint64_t> seeds;
  std::stringstream in(env != nullptr && *env != 0 ? env : "1,2,3");
  for (std::string s; std::getline(in, s, ',');)
    if (!s.empty()) seeds.push_back(std::stoull(s));
  return seeds;
}

int Steps() {
  const char* env = std::getenv("RANDOM_PLAYER_STEPS");
  return env != nullptr && *env != 0 ? std::atoi(env) : 1000;
}

std::string Named(const std::map<int, int>& counts, const std::vector<std::string>& names) {
  std::string out;
  for (const auto& [k, n] : counts)
    out +=
        " " +
        (static_cast<size_t>(k) < names.size() && !names[static_cast<size_t>(k)].empty() ? names[static_cast<size_t>(k)]
                                                                                         : std::to_string(k)) +
        "×" + std::to_string(n);
  return out;
}

// A few seeded runs of random play from a fresh data folder: no crash, no error line, never
// a screen without a control, and a save that loads back the same after every step. The
// reach of the runs is printed (scripts/explore runs long ones with the same test).
TEST(RandomPlayerTest, SeededPlayFindsNoCrashNoStuckScreenAndSavesThatLoadBack) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  std::set<std::string> opened, panels;
  std::map<int, int> posted, battles;
  int steps = 0;
  for (uint64_t seed : Seeds()) {
    const RandomRun run = PlayRandom(seed, Steps());
    steps += run.steps;
    opened.insert(run.screensOpened.begin(), run.screensOpened.end());
    panels.insert(run.panels.begin(), run.panels.end());
    for (const auto& [k, n] : run.posted) posted[k] += n;
    for (const auto& [k, n] : run.battles) battles[k] += n;
    EXPECT_TRUE(run.failure.empty()) << run.Report();
    std::cout << run.Report();
  }
  std::set<std::string> shown;
  for (const std::string& s : opened)
    if (panels.contains(s)) shown.insert(s);
  std::string never;
  for (const std::string& p : panels)
    if (!opened.contains(p)) never += " " + p;
  const auto kinds = BattleKindNames();
  std::cout << "random play: " << steps << " steps; screens opened: " << shown.size() << " of " << panels.size()
            << "; message types posted: " << posted.size() << " of " << MessageTypeNames().size() - 1
            << "; battle kinds fought: " << battles.size() << " of " << kinds.size() << "\n"
            << "  posted:" << Named(posted, MessageTypeNames()) << "\n"
            << "  battles:" << Named(battles, kinds) << "\n"
            << "  screens never opened:" << never << "\n";
}

}  // namespace
