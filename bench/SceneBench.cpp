// The main scene: boot to its first screen (the login), and one frame of it at rest.

#include <benchmark/benchmark.h>

#include <sstream>

#include "BenchMain.h"
#include "BenchSupport.h"
#include "app/FrontEnd.h"
#include "app/SceneBoot.h"
#include "core/GameCtl.h"

namespace {

// The engine, the scenes, the controller's creation and the first frame, as the text front-end
// boots: it stops at the login screen, the game's set-up waiting for a login.
void BM_BootToMainScreen(benchmark::State& state) {
  std::string scene;
  bool booted = true;
  for (auto _ : state) {
    state.PauseTiming();
    bench::Fresh();
    scene = app::SceneBoot::RegisterScenes();
    std::istringstream in;
    std::ostringstream out;
    state.ResumeTiming();
    {
      app::FrontEnd frontEnd(in, out, {.bootScene = scene});
      booted = frontEnd.Boot() && game::GameCtl::instance != nullptr && booted;
    }
    state.PauseTiming();
    game::test::ResetAll();
    state.ResumeTiming();
  }
  if (!booted) bench::Fail(state, "the game did not boot");
  state.SetLabel(scene + ", target < 100 ms");
}
BENCHMARK(BM_BootToMainScreen)->Unit(benchmark::kMillisecond);

// One frame of the main screen with nothing going on (target under 0.05 ms).
void BM_MainSceneFrame(benchmark::State& state) {
  bench::Fresh();
  {
    std::istringstream in;
    std::ostringstream out;
    app::FrontEnd frontEnd(in, out, {.bootScene = app::SceneBoot::RegisterScenes()});
    if (!frontEnd.Boot()) bench::Fail(state, "the game did not boot");
    bench::Frames(600);  // past the first ticks
    for (auto _ : state) engine::Engine::Get().Step(bench::kFrame);
  }
  game::test::ResetAll();
  state.SetLabel("target < 50 us");
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
