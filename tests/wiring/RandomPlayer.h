#pragma once

// The seeded random player: the built `sect` in script mode (fixed clock and seed) fed one
// command at a time through a pipe, from a fresh data folder, logged in to the reference
// server on loopback. Each step taps a random numbered control (or sets a slider or an input
// to a random value, or lets time pass; an even seed now and then taps on towards a goal of
// its own, a control the screen offers all the same); after each one the screen must show no error line
// and offer a control, show no key or English word where the game's own text belongs, and no
// bracketed kind of control, the process must be alive, a save written then must load back to
// the same text (`probe save`), and no tap made while a battle runs may travel, buy or
// build (`probe state`). The same seed plays the same steps; RANDOM_PLAYER_TRACE=1
// prints every command and screen to the error stream.
//
//   wiring::RandomRun run = wiring::PlayRandom(7, 500);             // a server of its own
//   wiring::RandomRun next = wiring::PlayRandom(8, 500, &server);    // one server for all
//   if (!run.failure.empty()) std::cout << run.Report();

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {
class ReferenceServer;
}  // namespace testsupport

namespace wiring {

struct RandomRun {
  uint64_t seed = 0;
  int steps = 0;                    // steps played
  int restarts = 0;                 // the game quit itself and was started again in the same folder
  bool planned = false;             // it pursued the planned player's goals between random taps
  std::string failure;              // empty: every check held
  std::vector<std::string> script;  // every command sent, login first: a replayable script
  std::string lastScreen;
  std::set<std::string> screensOpened;  // panel titles seen ("Canvas/cjgLayout")
  std::set<std::string> panels;         // every panel of the scene, opened or not
  std::map<int, int> posted;            // message type -> posts
  std::map<int, int> battles;           // battle kind -> battles started
  std::map<int, int> fought;            // battle kind -> steps taken while one of it ran
  std::string Report() const;
};

// One seed played from a fresh data folder. With a server given, the run is logged in to that
// one (seeds played in turn against it meet the players before them on its boards); without,
// to a reference server of its own.
RandomRun PlayRandom(uint64_t seed, int steps, testsupport::ReferenceServer* server = nullptr);

// What is wrong with the texts of one screen as the player reads them, empty when nothing:
// an English word or a bracketed control kind, a person key, a button without a caption, one
// option twice in the dialogue box's choice.
std::string ScreenTextFault(const std::string& screen);

}  // namespace wiring
