#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace engine {

// The diagnostic log: kept in memory (the newest kMaxEntries lines; tests read them) and
// echoed to standard error. Nothing secret is ever written here.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Entry {
    Level level = Level::Info;
    std::string text;
    int64_t millis = 0;  // Device clock
  };
  static constexpr size_t kMaxEntries = 1000;

  static void Info(const std::string& text) { Write(Level::Info, text); }
  static void Warning(const std::string& text) { Write(Level::Warning, text); }
  static void Error(const std::string& text) { Write(Level::Error, text); }
  static void Write(Level level, const std::string& text);

  static const std::deque<Entry>& Entries();
  static void Clear();
  // Echo to standard error (on by default).
  static void SetEcho(bool echo);
};

}  // namespace engine
