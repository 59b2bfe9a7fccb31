#pragma once

// The benchmark program's own option: --smoke runs the long cases short (CI runs every case
// once to keep them from rotting; the figures of a smoke run mean nothing).

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

bool Smoke();
// Marks the case failed: it reports the reason and the program exits with 1.
void Fail(benchmark::State& state, const std::string& why);

}  // namespace bench
