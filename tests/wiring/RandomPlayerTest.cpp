#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "support/ReferenceServer.h"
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

// The screen check flags what the player must never read and passes the game's own texts.
TEST(RandomPlayerTest, TheScreenCheckFindsKeysEnglishCaptionlessButtonsAndRepeatedOptions) {
  struct Case {
    std::string screen;
    bool fault;
  };
  const std::string head = "== Canvas/chapterView ==\n";
  const Case cases[] = {
      {head + "  你来到明教 · 1级。\n  [10] 罗柏英·掌门\n  [11] 与弟子切磋\n", false},
      {"== Canvas/btlCtl ==\n  1000/1000\n  [1] slider: 3 (1 to 9)\n  [2] input: \"abc\"\n  ID：100001\n", false},
      {head + "  [10] mj05-掌门\n", true},
      {head + "  [-] 与gb08切磋\n", true},
      {"== Canvas/dwxx2Layout ==\n  dz天山派_jy\n", true},
      {head + "  [9] go on\n", true},
      {head + "  [9] (tap) nothing\n", true},
      {"== Canvas/btlCtl ==\n  [19] 按钮\n", true},
      {head + "  [9] 遭遇货郎×2\n  [10] 上山采药\n  [11] 遭遇货郎×2\n", true},
      // The same caption in two rows of another screen is two rows, not a repeat.
      {"== Canvas/shopLayout ==\n  [1] 购买\n  [2] 购买\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ScreenTextFault(c.screen).empty(), c.fault) << c.screen;
}

// A few seeded runs of random play from a fresh data folder: no crash, no error line, never
// a screen without a control, and a save that loads back the same after every step. The
// reach of the runs is printed (scripts/explore runs long ones with the same test).
TEST(RandomPlayerTest, SeededPlayFindsNoCrashNoStuckScreenAndSavesThatLoadBack) {
  if (testsupport::SectBinary().empty()) GTEST_SKIP() << "SECT_BINARY not built";
  std::set<std::string> opened, panels;
  std::map<int, int> posted, battles, fought;
  int steps = 0;
  // The seeds play in turn against one server, as players of one game do: a later seed finds
  // the earlier ones on the boards.
  testsupport::ReferenceServer server;
  for (uint64_t seed : Seeds()) {
    const RandomRun run = PlayRandom(seed, Steps(), &server);
    steps += run.steps;
    opened.insert(run.screensOpened.begin(), run.screensOpened.end());
    panels.insert(run.panels.begin(), run.panels.end());
    for (const auto& [k, n] : run.posted) posted[k] += n;
    for (const auto& [k, n] : run.battles) battles[k] += n;
    for (const auto& [k, n] : run.fought) fought[k] += n;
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
            << "; battle kinds started: " << battles.size() << ", fought: " << fought.size() << " of " << kinds.size()
            << "\n"
            << "  posted:" << Named(posted, MessageTypeNames()) << "\n"
            << "  battles started:" << Named(battles, kinds) << "\n"
            << "  fought (steps while one ran):" << Named(fought, kinds) << "\n"
            << "  screens never opened:" << never << "\n";
}

}  // namespace
