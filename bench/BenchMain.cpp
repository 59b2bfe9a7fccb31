// The benchmark program: Google Benchmark's options, plus --smoke (BenchMain.h).

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace bench {
namespace {
bool smoke = false;
bool failed = false;
}  // namespace

bool Smoke() { return smoke; }

void Fail(benchmark::State& state, const std::string& why) {
  // SkipWithError marks only this case's report; the flag outlives it and sets the exit code in
  // main.
  failed = true;
  state.SkipWithError(why.c_str());
}

}  // namespace bench

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // Left out of args, since ReportUnrecognizedArguments would reject it; the program name at
    // index 0 always stays.
    if (i > 0 && std::strcmp(argv[i], "--smoke") == 0) {
      bench::smoke = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  // Removes the options it knows and lowers count, so what remains is unrecognised.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench::failed ? 1 : 0;
}
