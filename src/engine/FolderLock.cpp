/*
 * Take stores the descriptor in fd_ only once the lock is won, so -1 means nothing is held. Failed
 * leaves a message in error_, while HeldElsewhere leaves it empty.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

FolderLock::Result FolderLock::Take(const std::string& folder) {
  // Without this, taking the same folder twice would clash with our own lock, since flock treats
  // separately opened descriptors as rivals.
  Release();
  error_.clear();
  const std::filesystem::path file = std::filesystem::path(folder) / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error_ = "cannot create the data folder " + folder + ": " + ec.message();
    return Result::Failed;
  }
  // Read-only: the lock needs no write access, and a second copy opens nothing for writing.
  const int fd = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close may change errno.
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return Result::HeldElsewhere;
    error_ = "cannot lock " + file.string() + ": " + std::strerror(err);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Taken;
}

void FolderLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace engine
