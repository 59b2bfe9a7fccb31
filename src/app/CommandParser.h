#pragma once

// Turns one line typed by the player into a command for the front-end.
//
//   Command c = CommandParser::Parse("set 2 Li Xiaoyao");
//   c.kind == Command::Kind::Set;  c.number == 2;  c.value == "Li Xiaoyao";
//
// Commands: N (tap numbered control N), tap PATH, set N VALUE, wait [S], help, quit, and an
// empty line (draw again). Leading and trailing blanks are ignored; a line whose first
// non-blank character is '#' is a comment (kind None). Words are matched case-insensitively.
// `probe [WORD]` is a test tool of scripted runs (see PlayProbe), not a player's command.

#include <string>
#include <string_view>

namespace app {

struct Command {
  enum class Kind { None, Look, Tap, TapPath, Set, Wait, Help, Quit, Probe, Invalid };
  Kind kind = Kind::None;
  int number = 0;       // Tap, Set: the number shown next to the control (1-based)
  std::string path;     // TapPath
  std::string value;    // Set: the rest of the line; surrounding double quotes removed; Probe: its word
  double seconds = -1;  // Wait: negative means "until nothing moves"
  std::string error;    // Invalid: one line saying what is wrong
};

class CommandParser {
 public:
  // The longest wait one command may ask for, in seconds of game time.
  static constexpr double kMaxWaitSeconds = 3600;

  static Command Parse(std::string_view line);
  // The text as it may be shown on a terminal: control bytes, C1 controls and bytes of no
  // UTF-8 character written as \xNN, so typed input echoed never drives the terminal.
  static std::string Printable(std::string_view text);
  // The command list shown by `help`.
  static const char* HelpText();
};

}  // namespace app
