// Battles: a whole automatic battle, and one frame of it while units move and texts float.

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "BenchSupport.h"
#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"

namespace {

// StartBattle to EndBattle with frames stepped as fast as they run. x_realtime: seconds of
// play at speed 1 per second of CPU (target at least 1000).
void BM_AutomaticBattle(benchmark::State& state) {
  long frames = 0, rounds = 0, won = 0;
  bool ended = true;
  for (auto _ : state) {
    state.PauseTiming();
    bench::Fresh();
    {
      bench::BattleScene scene;
      scene.Start();
      state.ResumeTiming();
      frames += scene.RunToEnd();
      state.PauseTiming();
      ended = ended && scene.battle->IsBattleEnded();
      rounds += scene.battle->round;
      won += scene.hero->hpPercent > 0 ? 1 : 0;
    }
    game::test::ResetAll();
    state.ResumeTiming();
  }
  if (!ended) bench::Fail(state, "a battle did not end");
  state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
  state.counters["won"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(frames) * bench::kFrame, benchmark::Counter::kIsRate);
  state.SetLabel("target x_realtime >= 1000");
}
BENCHMARK(BM_AutomaticBattle)->Unit(benchmark::kMillisecond);

// One frame of that battle once units are fielded and acting (target under 0.2 ms).
void BM_BattleFrame(benchmark::State& state) {
  bench::Fresh();
  {
    bench::BattleScene scene;
    scene.Start();
    bench::Frames(120);
    for (auto _ : state) {
      engine::Engine::Get().Step(bench::kFrame);
      if (scene.battle->IsBattleEnded()) {
        state.PauseTiming();
        scene.Start();
        bench::Frames(120);
        state.ResumeTiming();
      }
    }
  }
  game::test::ResetAll();
  state.SetLabel("target < 200 us");
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
