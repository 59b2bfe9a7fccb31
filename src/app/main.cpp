#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/ExitSignals.h"
#include "app/FrontEnd.h"
#include "app/LineInput.h"
#include "app/OptionParser.h"
#include "app/PlayProbe.h"
#include "app/SceneBoot.h"
#include "app/WindowFrontEnd.h"
#include "engine/Device.h"
#include "engine/FolderLock.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreError.h"

namespace {

// Scripted sessions replay the same way every time: a fixed clock, zone and random seed.
constexpr int64_t kScriptClockStartMillis = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr uint64_t kScriptSeed = 20260101;
// The window could not open (no display, no font, SDL): scripts/play falls back to text.
constexpr int kNoWindowExit = 3;
// Another game runs on the data folder: nothing was opened for writing.
constexpr int kFolderInUseExit = 4;

// Closes the script file however the session ends.
struct ScriptFile {
  int fd = -1;
  ~ScriptFile() {
    if (fd >= 0) close(fd);
  }
};

// Opens the script for reading; an error line when it cannot be played.
std::optional<std::string> OpenScript(const std::string& path, ScriptFile& file) {
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) return "cannot read the script " + path + ": " + std::strerror(errno);
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return "cannot read the script " + path + ": " + std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "the script " + path + " is a folder, not a file";
  return std::nullopt;
}

int Play(const app::LaunchOptions& options, const std::string& bootScene) {
  // Nothing is created on disk before this point.
  ScriptFile script;
  if (!options.script.empty()) {
    if (auto error = OpenScript(options.script, script)) {
      std::fprintf(stderr, "sect: %s\n", error->c_str());
      return 1;
    }
  }
  const std::string dataDir = options.dataDir.empty() ? engine::SqlitePrefs::DefaultDataDir() : options.dataDir;
  // The window (or the screenshot's canvas) opens before anything is written, so that a
  // missing display or font ends with one line and no trace.
  std::unique_ptr<app::WindowFrontEnd> window;
  if (options.window || !options.screenshot.empty()) {
    std::string error;
    app::WindowFrontEnd::Options windowOptions;
    windowOptions.bootScene = bootScene;
    windowOptions.realMillis = &engine::Device::SteadyMillis;
    windowOptions.window = options.window;
    windowOptions.screenshotDir = dataDir;
    window = app::WindowFrontEnd::Open(windowOptions, error);
    if (!window) {
      std::fprintf(stderr, "sect: %s\n", error.c_str());
      return kNoWindowExit;
    }
  }
  // One game per data folder, or the one that quits last writes its save over the other's.
  // Held until the process ends; the OS lets go of it however that happens.
  engine::FolderLock folderLock;
  switch (folderLock.Take(dataDir)) {
    case engine::FolderLock::Result::Taken:
      break;
    case engine::FolderLock::Result::HeldElsewhere: {
      const std::string line =
          "另一局游戏正在使用数据文件夹 " + dataDir + "，一个数据文件夹同时只能运行一局游戏，请先关闭那一局";
      std::fprintf(stderr, "sect: %s\n", line.c_str());
      if (window) window->ShowMessage(line);
      return kFolderInUseExit;
    }
    case engine::FolderLock::Result::Failed:
      std::fprintf(stderr, "sect: %s\n", folderLock.Error().c_str());
      if (window) window->ShowMessage(folderLock.Error());
      return 1;
  }
  engine::Device& device = engine::Device::Get();
  device.SetDataDir(dataDir);
  engine::Prefs::Install(
      std::make_unique<engine::SqlitePrefs>((std::filesystem::path(dataDir) / "settings.db").string()));

  if (options.window) {
    engine::Random::Global().Seed(static_cast<uint64_t>(device.Millis()));
    const int code = window->Run();
    window.reset();
    engine::Prefs::Install(nullptr);
    return code;
  }

  app::FrontEnd::Options frontEndOptions;
  frontEndOptions.bootScene = bootScene;
  // The test tool of scripted runs: counts posts from the start.
  std::unique_ptr<app::PlayProbe> probe;
  if (script.fd >= 0) {
    probe = std::make_unique<app::PlayProbe>();
    frontEndOptions.probe = [&probe](const std::string& word) { return probe->Run(word); };
    device.UseManualClock(kScriptClockStartMillis);
    device.SetUtcOffsetMinutes(0);
    engine::Random::Global().Seed(kScriptSeed);
    frontEndOptions.echo = true;
    frontEndOptions.prompt = false;
  } else {
    engine::Random::Global().Seed(static_cast<uint64_t>(device.Millis()));
    frontEndOptions.realMillis = &engine::Device::SteadyMillis;
  }
  app::FdLineInput input(script.fd >= 0 ? script.fd : STDIN_FILENO);
  app::FrontEnd frontEnd(input, std::cout, frontEndOptions);
  int code = frontEnd.Run();
  if (window && code == 0) {
    std::string error;
    if (!window->Screenshot(options.screenshot, error)) {
      std::fprintf(stderr, "sect: %s\n", error.c_str());
      code = 1;
    }
  }
  window.reset();
  // The session has left (paused and saved): close the store before the process ends.
  engine::Prefs::Install(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  app::ExitSignals::Install();
  const app::LaunchOptions options = app::OptionParser::Parse(argc, argv);
  const std::string firstScene = app::SceneBoot::RegisterScenes();
  const std::vector<std::string> scenes = engine::SceneManager::Names();
  switch (options.action) {
    case app::LaunchOptions::Action::Fail:
      std::fprintf(stderr, "sect: %s\n%s", options.error.c_str(), app::OptionParser::Usage(scenes).c_str());
      return options.ExitCode();
    case app::LaunchOptions::Action::Help:
      std::fputs(app::OptionParser::Usage(scenes).c_str(), stdout);
      return 0;
    case app::LaunchOptions::Action::Play:
      break;
  }
  if (!options.scene.empty() && !engine::SceneManager::IsRegistered(options.scene)) {
    std::fprintf(stderr, "sect: no scene named %s\n%s", options.scene.c_str(),
                 app::OptionParser::Usage(scenes).c_str());
    return 2;
  }

  // The one place where a failure the game cannot go on from ends the session: a settings
  // store that cannot be opened or trusted, or any other error left uncaught below. Either
  // skips the leaving pause, so nothing more is written.
  try {
    return Play(options, options.scene.empty() ? firstScene : options.scene);
  } catch (const engine::StoreError& e) {
    // The message names the file; nothing is saved on the way out.
    std::fprintf(stderr, "sect: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sect: %s\n", e.what());
    return 1;
  }
}
