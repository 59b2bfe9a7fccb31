#pragma once

// What every fuzz target shares: its entry point, a check that stops the run with a
// message, and a clean game state before each input.
//
//   int FuzzThing(const uint8_t* data, size_t size) { fuzz::ResetGame(); ...; return 0; }
//   SECT_FUZZ_TARGET(thing, FuzzThing)
//
// Built with SECT_FUZZ_MAIN the macro defines libFuzzer's entry point; otherwise it
// registers the harness under its name, so test_fuzz replays kept inputs through it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace fuzz {

using Harness = int (*)(const uint8_t* data, size_t size);

inline std::map<std::string, Harness>& Targets() {
  static std::map<std::string, Harness> targets;
  return targets;
}

struct Registration {
  Registration(const char* name, Harness harness) { Targets()[name] = harness; }
};

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))

#ifdef SECT_FUZZ_MAIN
#define SECT_FUZZ_TARGET(name, harness) \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return harness(data, size); }
#else
#define SECT_FUZZ_TARGET(name, harness) static const ::fuzz::Registration fuzzTarget_##name(#name, harness);
#endif
