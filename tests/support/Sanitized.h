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
