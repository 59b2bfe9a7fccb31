#pragma once

// What a settings store throws when it cannot be trusted: a read that failed (never
// passed off as an absent key), a write that did not land, or a file that failed its
// check when it was opened. The message names the file in one line and never holds a
// stored value. The front-end catches it at its top and leaves without writing.

#include <stdexcept>
#include <string>

namespace engine {

class StoreError : public std::runtime_error {
 public:
  StoreError(std::string file, const std::string& message) : std::runtime_error(message), file_(std::move(file)) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// The file failed its check at open. It stays where it was, untouched; a copy of it
// (and of its log) was made beside it first.
class StoreDamagedError : public StoreError {
 public:
  StoreDamagedError(std::string file, std::string keptCopy, const std::string& message)
      : StoreError(std::move(file), message), keptCopy_(std::move(keptCopy)) {}
  const std::string& keptCopy() const { return keptCopy_; }

 private:
  std::string keptCopy_;
};

}  // namespace engine
