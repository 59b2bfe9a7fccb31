// Hours of play on the main screen, stepped as fast as the frames run: memory, records and
// the per-frame allocations must stay flat. Under the sanitizers (their own memory grows)
// the resident check is skipped and the run shortened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "app/FrontEnd.h"
#include "app/SceneBoot.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/MsgCenter.h"
#include "core/ResCache.h"
#include "data/SaveFile.h"
#include "engine/Ads.h"
#include "engine/AndroidSide.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "missions/WaveManager.h"
#include "online/AndroidBridge.h"
#include "support/GameReset.h"
#include "support/Sanitized.h"

namespace {

using game::test::kSanitized;

constexpr double kFrame = 1.0 / 60;
// An hour of frames, twice; a tenth of it under the sanitizers.
constexpr long kHourOfFrames = kSanitized ? 21'600 : 216'000;
constexpr long kMegabyte = 1024 * 1024;

long ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = -1;
  if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
}

void Frames(long n) {
  for (long i = 0; i < n; ++i) engine::Engine::Get().Step(kFrame);
}

// What may only grow with what the player does, never with the frames.
struct Counts {
  size_t calls, routines, tweens, listeners, proxies, objects, logLines;
  bool operator==(const Counts&) const = default;
};

void PrintTo(const Counts& c, std::ostream* os) {
  *os << "{calls " << c.calls << ", routines " << c.routines << ", tweens " << c.tweens << ", listeners " << c.listeners
      << ", proxies " << c.proxies << ", objects " << c.objects << ", log lines " << c.logLines << "}";
}

Counts Now() {
  auto& side = engine::AndroidSide::Get();
  return {side.Calls().size(),          engine::RoutineRunner::Count(),
          engine::Tween::Count(),       game::MsgCenter::GetInstance().ListenerCount(),
          side.Proxies().size(),        side.ObjectCount(),
          engine::Log::Entries().size()};
}

class LongRunTest : public game::test::ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(1767225600000);
    engine::Device::Get().SetUtcOffsetMinutes(0);
    engine::Random::Global().Seed(20260101);
  }

  // The scene the game boots into, settled as the text front-end leaves it.
  void Boot() {
    app::FrontEnd frontEnd(input_, output_, {.bootScene = app::SceneBoot::RegisterScenes()});
    ASSERT_TRUE(frontEnd.Boot()) << output_.str();
    ASSERT_NE(game::GameCtl::instance, nullptr) << output_.str();
  }

  std::istringstream input_;
  std::ostringstream output_;
};

TEST_F(LongRunTest, TwoHoursOnTheMainScreenKeepMemoryAndRecordsFlat) {
  Boot();
  Frames(kHourOfFrames);
  const long afterFirst = ResidentBytes();
  const Counts first = Now();
  Frames(kHourOfFrames);
  const long afterSecond = ResidentBytes();
  const Counts second = Now();

  EXPECT_LE(second.calls, engine::AndroidSide::kMaxRecordedCalls);
  EXPECT_EQ(second, first);
  if (kSanitized) GTEST_SKIP() << "resident size not checked under the sanitizers";
  ASSERT_GT(afterFirst, 0);
  EXPECT_LE(afterSecond - afterFirst, kMegabyte) << "resident " << afterFirst / 1024 << " KB after the first hour, "
                                                 << afterSecond / 1024 << " KB after the second";
}

TEST_F(LongRunTest, IdleFramesOnTheMainScreenAllocateNothing) {
  Boot();
  Frames(600);  // past the first ticks, which may build what they keep
  longrun::AllocationCounter counter;
  Frames(kSanitized ? 600 : 3600);  // every once-a-second path, many times over
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
