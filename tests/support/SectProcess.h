#pragma once

// Runs the built front-end (CTest names it in SECT_BINARY) as a player would: a whole
// session with its output, or a live process fed through a pipe. A test skips when
// SectBinary() is empty.
//
//   testsupport::SectResult r = testsupport::RunSect({"--script", file, "--data-dir", dir});
//   testsupport::SectProcess p({"--data-dir", dir});   // reads its commands from a pipe
//   p.Write("wait 1\n");
//   p.ReadUntil("> ");
//   p.Signal(SIGTERM);
//   int code = p.Wait();

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

inline std::string SectBinary() {
  const char* bin = std::getenv("SECT_BINARY");
  return bin && std::filesystem::exists(bin) ? bin : "";
}

// Where the front-end's error stream goes: into its output, or away (for a test that
// compares screens only).
enum class SectErrors { Merged, Dropped };

class SectProcess {
 public:
  // Starts the front-end with the arguments; stdin and stdout are pipes, stderr joins stdout
  // unless dropped.
  explicit SectProcess(const std::vector<std::string>& args, bool stdinFromPipe = true,
                       SectErrors errors = SectErrors::Merged) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFromPipe) {
      posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (errors == SectErrors::Merged) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const std::string bin = SectBinary();
    std::vector<char*> argv{const_cast<char*>(bin.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~SectProcess() {
    CloseInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  SectProcess(const SectProcess&) = delete;
  SectProcess& operator=(const SectProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Write(const std::string& text) {
    if (in_ >= 0 && write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) CloseInput();
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // Reads until the output holds `needle` after `from` (or ends, or limitMs pass with no output).
  bool ReadUntil(const std::string& needle, size_t from = 0, int limitMs = 60000) {
    while (output.find(needle, from) == std::string::npos) {
      if (!ReadSome(limitMs)) return false;
    }
    return true;
  }
  void Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  // What WaitWithin returns when the time ran out and the process was killed.
  static constexpr int kTimedOut = -2;
  // Wait, but ends the process when it has not ended within limitMs in all: a hung session
  // fails its test instead of holding the test run.
  int WaitWithin(int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) break;
    }
    if (std::chrono::steady_clock::now() >= end && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return kTimedOut;
    }
    return Wait();
  }
  // Reads the rest of the output and returns the exit status (-1 when killed by a signal).
  int Wait() {
    while (ReadSome(60000)) {
    }
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string output;

 private:
  bool ReadSome(int limitMs) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, limitMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    output.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

struct SectResult {
  int code = -1;
  std::string out;  // stdout, and stderr unless dropped
};

// A whole session with stdin from /dev/null.
inline SectResult RunSect(const std::vector<std::string>& args, SectErrors errors = SectErrors::Merged) {
  SectProcess p(args, false, errors);
  SectResult r;
  r.code = p.Wait();
  r.out = p.output;
  return r;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix) {
    path_ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(path_.data())) path_.clear();
  }
  ~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Empty when the folder could not be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testsupport
