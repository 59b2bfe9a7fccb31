// sect-server: the reference game server, arena and report endpoint on 127.0.0.1.
//
//   sect-server [--port N] [--data-dir DIR]

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/SqlitePrefs.h"
#include "server/GameServer.h"

namespace {

constexpr int kDefaultPort = 8787;  // the port of the game's default addresses
// A flag of this type is what a signal handler may portably write; volatile makes the wait loop
// read it afresh each time round.
volatile std::sig_atomic_t stopping = 0;

// Only sets the flag, because stopping the server inside a handler could interrupt code that holds
// a lock or is allocating.
void OnSignal(int) { stopping = 1; }

int Usage(const std::string& error) {
  if (!error.empty()) std::cerr << "sect-server: " << error << "\n";
  std::cerr << "usage: sect-server [--port N] [--data-dir DIR]\n"
               "  --port N        listen on 127.0.0.1:N (default "
            << kDefaultPort
            << ")\n"
               "  --data-dir DIR  keep server.json and server.db in DIR (default: server/ in the game's data folder)\n";
  // Asking for help exits with 0, a bad command line with 2; failures at start exit with 1.
  return error.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = kDefaultPort;
  std::filesystem::path dataDir = std::filesystem::path(engine::SqlitePrefs::DefaultDataDir()) / "server";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") return Usage("");
    // Both options take a value, so the check for a following argument here is what allows the ++i
    // below.
    if ((arg != "--port" && arg != "--data-dir") || i + 1 >= argc) return Usage("unknown option or missing value");
    const std::string value = argv[++i];
    if (arg == "--data-dir") {
      if (value.empty()) return Usage("--data-dir needs a folder");
      dataDir = value;
      continue;
    }
    // The checks run in this order so that std::stoi cannot throw: at most five digits, no sign or
    // space, hence at most 99999. "70000" passes the shape tests and fails the range; "08787" is
    // taken as 8787.
    if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(value) < 1 || std::stoi(value) > 65535)
      return Usage("--port takes a number from 1 to 65535");
    port = std::stoi(value);
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // A folder that already exists is not an error.
  if (ec) {
    std::cerr << "sect-server: cannot create " << dataDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::string error;
  server::ServerConfig config = server::ServerConfig::Load(dataDir, error);
  if (!error.empty()) {
    std::cerr << "sect-server: " << (dataDir / server::ServerConfig::kFileName).string() << ": " << error << "\n";
    return 1;
  }
  try {
    // Inside the try because opening the data can throw; the message then goes to stderr and the
    // exit code is 1.
    server::GameServer s(std::move(config), dataDir);
    if (s.Start(port) < 0) {
      std::cerr << "sect-server: cannot listen on 127.0.0.1:" << port << " (is another program using it?)\n";
      return 1;
    }
    // Installed once the server listens; until then either signal ends the process in the default
    // way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cerr << "sect-server: listening on 127.0.0.1:" << port << ", data in " << dataDir.string() << std::endl;
    while (!stopping) pause();
    s.Stop();
  } catch (const std::exception& e) {
    std::cerr << "sect-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
