/*
 * Turns the command line into a LaunchOptions, or into a Fail that carries one error message.
 * Parse walks the arguments once, stops at the first bad one, and checks which options go together
 * only after the walk. Usage builds the help text separately.
 */
#include "app/OptionParser.h"

namespace app {

namespace {

// Starts from a fresh LaunchOptions, so nothing parsed before the error reaches the caller.
LaunchOptions Fail(std::string message) {
  LaunchOptions o;
  o.action = LaunchOptions::Action::Fail;
  o.error = std::move(message);
  return o;
}

// Keeps a value short enough for one error line.
std::string Shown(std::string_view arg) {
  constexpr size_t kMax = 80;
  return arg.size() <= kMax ? std::string(arg) : std::string(arg.substr(0, kMax)) + "...";
}

}  // namespace

LaunchOptions OptionParser::Parse(const std::vector<std::string_view>& args) {
  LaunchOptions o;
  bool seenScript = false, seenDataDir = false, seenScene = false, seenScreenshot = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "-h" || arg == "--help") {
      // The walk goes on after a help request, so a bad argument later in the line still ends in
      // Fail.
      o.action = LaunchOptions::Action::Help;
      continue;
    }
    std::string_view name = arg;
    std::string_view value;
    bool inlineValue = false;
    if (arg.starts_with("--")) {
      // Splits at the first '=' only: "--script=a=b.txt" gives the name "--script" and the value
      // "a=b.txt".
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
    }
    if (name == "--window" || name == "--text") {
      if (inlineValue) return Fail(std::string(name) + " takes no value");
      bool& flag = name == "--window" ? o.window : o.text;
      if (flag) return Fail(std::string(name) + " is given twice");
      flag = true;
      continue;
    }
    // From here on the option takes a value: target is the field to fill and seen its duplicate
    // flag, so the checks below serve all four options.
    std::string* target = nullptr;
    bool* seen = nullptr;
    if (name == "--script") {
      target = &o.script;
      seen = &seenScript;
    } else if (name == "--data-dir") {
      target = &o.dataDir;
      seen = &seenDataDir;
    } else if (name == "--scene") {
      target = &o.scene;
      seen = &seenScene;
    } else if (name == "--screenshot") {
      target = &o.screenshot;
      seen = &seenScreenshot;
    } else if (arg.starts_with("-")) {
      return Fail("unknown option " + Shown(name));
    } else {
      return Fail("unexpected argument " + Shown(arg));
    }
    if (*seen) return Fail(std::string(name) + " is given twice");
    if (!inlineValue) {
      if (i + 1 >= args.size()) return Fail(std::string(name) + " needs a value");
      // Takes the next argument whatever it looks like and moves i past it: "--script --text"
      // reads a script named "--text".
      value = args[++i];
    }
    // An empty field means "not given" to the readers of LaunchOptions, and to the --screenshot
    // checks below, so an empty value cannot be accepted.
    if (value.empty()) return Fail(std::string(name) + " needs a value that is not empty");
    *target = std::string(value);
    *seen = true;
  }
  // Help returns before the combination checks: "--window --text --help" shows the help instead of
  // failing.
  if (o.action == LaunchOptions::Action::Help) return o;
  if (o.window && o.text) return Fail("--window and --text exclude each other");
  if (!o.screenshot.empty() && o.script.empty()) return Fail("--screenshot needs --script");
  if (!o.screenshot.empty() && o.window) return Fail("--screenshot draws without a window: leave out --window");
  return o;
}

// Skips argv[0], the program's name. The views point into argv, but the result holds its own
// strings.
LaunchOptions OptionParser::Parse(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

std::string OptionParser::Usage(const std::vector<std::string>& scenes) {
  std::string text =
      "usage: sect [--script FILE] [--data-dir DIR] [--scene NAME] [--window | --text]\n"
      "            [--screenshot FILE] [--help]\n"
      "  --script FILE    play the commands of FILE on a fixed clock instead of reading them\n"
      "                   from the terminal in real time\n"
      "  --data-dir DIR   keep settings and saves in DIR (default: the user's data folder)\n"
      "  --scene NAME     start in the scene NAME instead of the game's first one\n"
      "  --window         play in a window with the mouse\n"
      "  --text           play in the terminal (the default)\n"
      "  --screenshot FILE  with --script: write the last screen as a PNG to FILE\n"
      "  -h, --help       show this text\n";
  if (!scenes.empty()) {
    text += "scenes:";
    for (const std::string& s : scenes) text += " " + s;
    text += "\n";
  }
  return text;
}

}  // namespace app
