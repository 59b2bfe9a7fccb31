#pragma once

// The per-match step of Utils::ReplaceNumbers: holds the extra value that every
// replaced number is written with.

#include <string>
#include <string_view>

namespace game {

class NumberReplacer {
 public:
  explicit NumberReplacer(int extra) : extra_(extra) {}
  // A match that parses as a 32-bit integer n becomes Utils::kNumberFormat of (n, extra);
  // any other match comes back as it was.
  std::string Replace(std::string_view match) const;

 private:
  int extra_;
};

}  // namespace game
