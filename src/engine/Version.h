#pragma once

namespace engine {
// Name shown by the front-end's usage line.
const char* EngineName();
}  // namespace engine
