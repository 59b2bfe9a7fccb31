#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "app/SceneBoot.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreError.h"

namespace {

constexpr const char* kUsage =
    "usage: sect [--script FILE] [--data-dir DIR] [--help]\n"
    "  --script FILE    play the commands of FILE instead of reading them from the terminal\n"
    "  --data-dir DIR   keep settings and saves in DIR (default: the user's data folder)\n"
    "  --help           show this text\n";

// Scripted sessions replay the same way every time: a fixed clock, zone and random seed.
constexpr int64_t kScriptClockStartMillis = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr uint64_t kScriptSeed = 20260101;

int Usage(FILE* out, int code) {
  std::fputs(kUsage, out);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return Usage(stdout, 0);
    bool takesValue = std::strcmp(argv[i], "--data-dir") == 0 || std::strcmp(argv[i], "--script") == 0;
    if (!takesValue || i + 1 >= argc) return Usage(stderr, 2);
    (std::strcmp(argv[i], "--data-dir") == 0 ? dataDir : script) = argv[i + 1];
    ++i;
  }
  if (dataDir.empty()) dataDir = engine::SqlitePrefs::DefaultDataDir();

  try {
    engine::Device& device = engine::Device::Get();
    device.SetDataDir(dataDir);
    std::string file = (std::filesystem::path(dataDir) / "settings.db").string();
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(file));

    std::ifstream scriptFile;
    if (!script.empty()) {
      scriptFile.open(script);
      if (!scriptFile) {
        std::fprintf(stderr, "sect: cannot read the script %s\n", script.c_str());
        return 1;
      }
      device.UseManualClock(kScriptClockStartMillis);
      device.SetUtcOffsetMinutes(0);
      engine::Random::Global().Seed(kScriptSeed);
    } else {
      engine::Random::Global().Seed(static_cast<uint64_t>(device.Millis()));
    }

    app::FrontEnd::Options options;
    options.bootScene = app::SceneBoot::RegisterScenes();
    options.echo = !script.empty();
    options.prompt = script.empty();
    std::istream& in = script.empty() ? std::cin : static_cast<std::istream&>(scriptFile);
    app::FrontEnd frontEnd(in, std::cout, options);
    return frontEnd.Run();
  } catch (const engine::StoreError& e) {
    // The message names the file; nothing is saved on the way out.
    std::fprintf(stderr, "sect: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sect: %s\n", e.what());
    return 1;
  }
}
