/*
 * Checks that game services answer through callbacks in a later engine step and accept scores only
 * from a signed-in user, and that the log drops its oldest lines when full. The service tests
 * start a call, see no answer yet, then step one frame to receive it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/GameServices.h"
#include "engine/Log.h"
#include "support/GameReset.h"

using engine::Engine;
using engine::GameServices;

namespace {
using GameServicesTest = game::test::ResetTest;
}  // namespace

TEST_F(GameServicesTest, ReportsNeedASignedInUserAndAnswerNextFrame) {
  auto& gs = GameServices::Get();
  // An optional keeps "not answered yet" apart from "answered false".
  std::optional<bool> before;
  gs.ReportScore(12, "board", [&](bool ok) { before = ok; });
  EXPECT_FALSE(gs.ShowLeaderboards());
  Engine::Get().Step(1.0 / 60);
  ASSERT_TRUE(before);
  EXPECT_FALSE(*before);
  EXPECT_TRUE(gs.Reports().empty());

  std::optional<bool> signedIn, reported;
  gs.SignIn([&](bool ok) { signedIn = ok; });
  EXPECT_FALSE(signedIn);
  Engine::Get().Step(1.0 / 60);
  EXPECT_TRUE(signedIn.value_or(false));
  // This score is above the 32-bit maximum of 4294967295, so it must stay 64-bit all the way.
  gs.ReportScore(9000000000LL, "power", [&](bool ok) { reported = ok; });
  Engine::Get().Step(1.0 / 60);
  EXPECT_TRUE(reported.value_or(false));
  ASSERT_EQ(gs.Reports().size(), 1u);
  EXPECT_EQ(gs.Reports()[0].score, 9000000000LL);
  EXPECT_TRUE(gs.ShowLeaderboards());
  EXPECT_EQ(gs.LeaderboardShows(), 1);
}

TEST_F(GameServicesTest, RefusedSignInStaysSignedOut) {
  auto& gs = GameServices::Get();
  gs.SetSignInAllowed(false);
  std::optional<bool> result;
  gs.SignIn([&](bool ok) { result = ok; });
  Engine::Get().Step(1.0 / 60);
  // The default of true makes a missing callback fail the check as well.
  EXPECT_FALSE(result.value_or(true));
  EXPECT_FALSE(gs.IsSignedIn());
}

TEST(LogTest, KeepsTheNewestLines) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  for (size_t i = 0; i < engine::Log::kMaxEntries + 5; ++i) engine::Log::Error("line " + std::to_string(i));
  EXPECT_EQ(engine::Log::Entries().size(), engine::Log::kMaxEntries);
  EXPECT_EQ(engine::Log::Entries().front().text, "line 5");
  EXPECT_EQ(engine::Log::Entries().back().level, engine::Log::Level::Error);
  engine::Log::Clear();
  engine::Log::SetEcho(true);
}
