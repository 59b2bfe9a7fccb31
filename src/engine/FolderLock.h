#pragma once

// One process at a time on a folder: an exclusive advisory lock (flock) on a file in it,
// taken without waiting. The OS drops the lock when the process ends in any way, so a
// killed process never leaves a stale one behind.
//
//   engine::FolderLock lock;
//   switch (lock.Take(dataDir)) {
//     case engine::FolderLock::Result::Taken: break;           // held until `lock` goes
//     case engine::FolderLock::Result::HeldElsewhere: ...      // another process has it
//     case engine::FolderLock::Result::Failed: lock.Error() ...
//   }

#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Result { Taken, HeldElsewhere, Failed };
  static constexpr const char* kFileName = "sect.lock";

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Makes the folder when it is missing, opens (or creates, empty) its lock file read-only
  // and locks it. A file already there is left unchanged.
  Result Take(const std::string& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Failed: one line naming the file and the reason.
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace engine
