#pragma once

// A save table entry that is present but cannot be read. It names the entry's key, never
// its value, so the load's failure can be logged without any of the save.

#include <string>

#include "core/Utils.h"

namespace game {

class SaveEntryError : public InvalidValueError {
 public:
  explicit SaveEntryError(const std::string& key)
      : InvalidValueError("save entry " + key + " cannot be read"), key_(key) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace game
