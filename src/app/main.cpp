#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefs.h"

namespace {

constexpr const char* kUsage =
    "usage: sect [--script FILE] [--data-dir DIR] [--help]\n"
    "  --script FILE    play the commands of FILE instead of reading them from the terminal\n"
    "  --data-dir DIR   keep settings and saves in DIR (default: the user's data folder)\n"
    "  --help           show this text\n";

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
    engine::Device::Get().SetDataDir(dataDir);
    std::string file = (std::filesystem::path(dataDir) / "settings.db").string();
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(file));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sect: %s\n", e.what());
    return 1;
  }
  return 0;
}
