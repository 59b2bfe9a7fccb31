#pragma once

// The signals that end a session (SIGINT, SIGTERM, SIGHUP). The handler only notes the
// first one, so the front-end can pause, save and close the store between two frames; a
// second signal ends the process at once (the store keeps its last completed write).
// SIGPIPE is ignored: a closed output ends the session the same way.
//
//   app::ExitSignals::Install();
//   while (!app::ExitSignals::Received()) Frame();

namespace app {

class ExitSignals {
 public:
  static void Install();
  // The first signal's number, or 0.
  static int Received();
  // Forgets a received signal (tests).
  static void Reset();
};

}  // namespace app
