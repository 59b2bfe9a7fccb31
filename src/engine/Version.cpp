/*
 * Supplies one fixed name from a string literal, which callers must not free.
 */
#include "engine/Version.h"

namespace engine {
const char* EngineName() { return "sect platform layer"; }
}  // namespace engine
