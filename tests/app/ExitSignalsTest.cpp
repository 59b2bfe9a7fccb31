#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ExitSignals.h"

namespace {

// In a child process, so that the handlers and the ending stay out of the test binary.
int ExitStatusOf(void (*body)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitSignalsTest, TheFirstSignalIsOnlyNotedAndASecondEndsAtOnce) {
  struct Case {
    void (*body)();
    int status;
  };
  const Case cases[] = {
      // The first signal of each kind is noted for the loop; nothing ends.
      {[] {
         for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
           app::ExitSignals::Reset();
           app::ExitSignals::Install();
           raise(sig);
           if (app::ExitSignals::Received() != sig) _exit(10);
         }
         raise(SIGPIPE);  // a closed output is not a signal that ends
         if (app::ExitSignals::Received() != SIGHUP) _exit(11);
       },
       0},
      // Any second one, during the leaving pause and save, ends with the shell's status.
      {[] {
         app::ExitSignals::Install();
         raise(SIGTERM);
         raise(SIGINT);
         _exit(12);
       },
       128 + SIGINT},
  };
  for (const Case& c : cases) EXPECT_EQ(ExitStatusOf(c.body), c.status);
}

}  // namespace
