#pragma once

// The command line of `sect`, read without touching the disk so that a bad line can be
// refused before any settings file or folder exists.
//
//   app::LaunchOptions o = app::OptionParser::Parse({"--script", "s.txt", "--scene", "Game2"});
//   if (o.action == app::LaunchOptions::Action::Fail) { print o.error and the usage; exit o.ExitCode(); }
//
// Options: --script FILE, --data-dir DIR, --scene NAME, --window, --text, --screenshot FILE
// (with --script: the last screen as a PNG), -h/--help. A value may also be given as
// --option=VALUE. Every option at most once; nothing else is taken.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct LaunchOptions {
  enum class Action { Play, Help, Fail };
  Action action = Action::Play;
  std::string script;   // empty: interactive
  std::string dataDir;  // empty: the user's data folder
  std::string scene;    // empty: the game's first scene
  std::string error;    // Fail: one line naming what is wrong
  // The window front-end instead of the text one.
  bool window = false;
  // Forces the text front-end (the default; scripts/play passes it on).
  bool text = false;
  std::string screenshot;  // with a script: where its last screen goes as a PNG

  // 0 for Play and Help, 2 (a usage error) for Fail.
  int ExitCode() const { return action == Action::Fail ? 2 : 0; }
};

class OptionParser {
 public:
  // The arguments after the program's name.
  static LaunchOptions Parse(const std::vector<std::string_view>& args);
  static LaunchOptions Parse(int argc, const char* const* argv);
  // The usage text, listing the scenes that --scene takes.
  static std::string Usage(const std::vector<std::string>& scenes);
};

}  // namespace app
