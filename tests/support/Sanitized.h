#pragma once

// Whether this binary is built with AddressSanitizer or ThreadSanitizer: their builds run
// several times slower and keep memory of their own, so time bounds widen and resident-size
// checks are left out there.

namespace game::test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A wall-clock bound of a timing test, widened under the sanitizers.
inline constexpr int kSlowdown = kSanitized ? 5 : 1;

}  // namespace game::test

// For a check that reads the source tree or the built binary back rather than running the
// game: under the sanitizers its own text walking (std::regex, a disassembly of a binary
// ten times the release one's size) takes minutes and finds nothing the release tree's run
// does not.
#define SKIP_READ_BACK_UNDER_SANITIZERS() \
  if (::game::test::kSanitized) GTEST_SKIP() << "a read-back check: run in the release tree"
