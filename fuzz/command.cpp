// One line typed into the text front-end: what the command parser makes of it, then the
// line (or the path of a tap command) as a tap path looked up on the main screen.

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzReset.h"
#include "FuzzTarget.h"
#include "app/CommandParser.h"
#include "app/FrontEnd.h"
#include "app/SceneBoot.h"
#include "engine/Object.h"

namespace {

using app::Command;

void CheckCommand(const Command& c, std::string_view line) {
  switch (c.kind) {
    case Command::Kind::Tap:
      FUZZ_CHECK(c.number > 0);
      break;
    case Command::Kind::Set:
      FUZZ_CHECK(c.number > 0);
      FUZZ_CHECK(c.value.size() <= line.size());
      break;
    case Command::Kind::TapPath:
      FUZZ_CHECK(!c.path.empty() && c.path.size() < line.size());
      break;
    case Command::Kind::Wait:
      FUZZ_CHECK(c.seconds == -1 || (c.seconds >= 0 && c.seconds <= app::CommandParser::kMaxWaitSeconds));
      break;
    case Command::Kind::Invalid:
      FUZZ_CHECK(!c.error.empty());
      break;
    default:
      break;
  }
}

// The main screen, booted afresh whenever the last input tapped something on it. A lookup
// that finds nothing changes nothing, so every input meets the screen as a boot leaves it.
struct MainScreen {
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<app::FrontEnd> frontEnd;
};

MainScreen& Screen(bool fresh) {
  static std::unique_ptr<MainScreen> screen;
  if (!screen || fresh) {
    screen.reset();
    fuzz::ResetGame();
    screen = std::make_unique<MainScreen>();
    app::FrontEnd::Options options;
    options.bootScene = app::SceneBoot::RegisterScenes();
    options.prompt = false;
    screen->frontEnd = std::make_unique<app::FrontEnd>(screen->in, screen->out, options);
    FUZZ_CHECK(screen->frontEnd->Boot());
  }
  return *screen;
}

bool dirty = true;

int FuzzCommand(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  const Command c = app::CommandParser::Parse(line);
  CheckCommand(c, line);

  const std::string path = c.kind == Command::Kind::TapPath ? c.path : std::string(line);
  MainScreen& screen = Screen(dirty);
  dirty = false;
  if (!engine::Object::FindPath(path)) return 0;
  dirty = true;
  screen.out.str("");
  screen.frontEnd->Execute("tap " + path);
  return 0;
}

}  // namespace

SECT_FUZZ_TARGET(command, FuzzCommand)
