/*
 * Keeps a bounded in-memory history of log lines and optionally echoes each to standard error as
 * it arrives.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Device.h"

namespace engine {

namespace {
struct LogState {
  std::deque<Log::Entry> entries;
  bool echo = true;
};
// Built on the first call, so logging during static initialisation finds a ready state.
LogState& State() {
  static LogState state;
  return state;
}
const char* LevelName(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "info";
    case Log::Level::Warning:
      return "warning";
    case Log::Level::Error:
      return "error";
  }
  return "log";
}
}  // namespace

void Log::Write(Level level, const std::string& text) {
  LogState& s = State();
  // The 1001st entry is appended first, then the oldest is dropped below.
  s.entries.push_back(Entry{level, text, Device::Get().Millis()});
  while (s.entries.size() > kMaxEntries) s.entries.pop_front();
  if (s.echo) std::fprintf(stderr, "%s: %s\n", LevelName(level), text.c_str());
}

const std::deque<Log::Entry>& Log::Entries() { return State().entries; }

void Log::Clear() { State().entries.clear(); }

void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
