#include "app/ExitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int sig) {
  if (received != 0) _exit(128 + sig);
  received = sig;
}

}  // namespace

void ExitSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for input returns at once, so the loop sees the signal.
  action.sa_flags = 0;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

int ExitSignals::Received() { return received; }

void ExitSignals::Reset() { received = 0; }

}  // namespace app
