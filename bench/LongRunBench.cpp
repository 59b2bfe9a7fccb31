// A long session: many automatic battles in one process. Resident memory after the first
// tenth must grow by under 1 MB to the end; the case fails otherwise. Under the sanitizers,
// whose allocator holds freed memory back for a while, the resident size says nothing and
// is not checked.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "BenchSupport.h"
#include "support/Sanitized.h"

namespace {

void BM_LongRunBattles(benchmark::State& state) {
  const long battles = bench::Smoke() ? 20 : 1000;
  const long warmUp = battles / 10;
  long before = -1, after = -1;
  for (auto _ : state) {
    bench::Fresh();
    {
      bench::BattleScene scene;
      for (long i = 0; i < battles; ++i) {
        if (i == warmUp) before = bench::ResidentBytes();
        scene.Start();
        scene.RunToEnd();
        if (!scene.battle->IsBattleEnded()) bench::Fail(state, "a battle did not end");
      }
      after = bench::ResidentBytes();
    }
    game::test::ResetAll();
  }
  const double growth = before < 0 || after < 0 ? 0 : static_cast<double>(after - before);
  state.counters["battles"] = static_cast<double>(battles);
  state.counters["growth_kb"] = growth / 1024;
  state.SetLabel("target growth < 1024 KB");
  if (game::test::kSanitized) {
    state.SetLabel("resident size not checked under the sanitizers");
  } else if (before < 0 || after < 0) {
    bench::Fail(state, "no resident size in /proc/self/statm");
  } else if (growth >= bench::kMegabyte) {
    bench::Fail(state, ("resident memory grew by " + std::to_string(static_cast<long>(growth / 1024)) +
                        " KB after the first " + std::to_string(warmUp) + " battles"));
  }
}
BENCHMARK(BM_LongRunBattles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
