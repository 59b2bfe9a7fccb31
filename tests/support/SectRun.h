#pragma once

// Runs the built front-end, which CTest (and .ci/run) names in SECT_BINARY, with fixed
// arguments and no input, and gives back its exit code and output.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

struct SectRun {
  int code = -1;
  std::string out;
};

// The built front-end, or empty when it is not there (the test then skips).
inline std::string SectBinary() {
  const char* bin = std::getenv("SECT_BINARY");
  return bin && std::filesystem::exists(bin) ? std::string(bin) : std::string();
}

enum class SectErrors { Merged, Dropped };

// `args` are passed as they stand (quote paths yourself).
inline SectRun RunSect(const std::string& args, SectErrors errors) {
  SectRun r;
  const std::string cmd =
      "'" + SectBinary() + "' " + args + (errors == SectErrors::Merged ? " 2>&1" : " 2>/dev/null") + " </dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
