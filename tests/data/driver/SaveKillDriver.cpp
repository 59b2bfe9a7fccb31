// Saves without end into the settings file it is given, with values that change on every
// save, and writes the counter of each finished save as a line on standard output. After
// its first save of the run it kills itself with SIGKILL once the given number of
// microseconds has passed, at whatever point of a save it has reached: nothing is flushed
// or closed on the way out, as when the system kills a game.
//
//   save-kill-driver STORE_FILE MICROSECONDS

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/driver/SaveKillValues.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefs.h"
#include "online/ServerSession.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: save-kill-driver STORE_FILE MICROSECONDS\n", stderr);
    return 2;
  }
  const long delay = std::strtol(argv[2], nullptr, 10);
  try {
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(argv[1]));
    game::ServerSession::serverId = game::killcheck::kServerId;
    game::SaveFile& save = game::SaveFile::GetInstanceSave();
    save.LoadSave();
    if (!save.player) save.player = std::make_shared<game::PlayerData>();
    bool armed = false;
    for (;;) {
      game::killcheck::Fill(*save.player, save.player->saveCount + 1);
      save.SaveGame(false);
      const std::string line = std::to_string(save.player->saveCount) + "\n";
      if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
      if (!armed) {
        armed = true;
        std::thread([delay] {
          std::this_thread::sleep_for(std::chrono::microseconds(delay));
          kill(getpid(), SIGKILL);
        }).detach();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save-kill-driver: %s\n", e.what());
    return 1;
  }
}
