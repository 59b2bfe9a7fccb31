// The game scene's own session: until a login exists it reaches no server and answers
// every request itself, and its clock runs with the record.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/GameScene.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/SceneManager.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"

namespace game::test {
namespace {

class GameSceneSessionTest : public ResetTest {};

TEST_F(GameSceneSessionTest, WithoutALoginTheScenesSessionAnswersEveryRequestItself) {
  constexpr int64_t kNow = 1767225600;
  engine::Device::Get().UseManualClock(kNow * 1000);
  RegisterGameScenes();
  engine::SceneManager::LoadScene(std::string(kGameSceneName));
  for (int i = 0; i < 3; ++i) engine::Engine::Get().Step(1.0 / 60);
  ServerSession* session = ServerSession::instance.Get();
  ASSERT_NE(session, nullptr);
  EXPECT_NE(session->GetObject(), nullptr);  // a scene object
  EXPECT_EQ(ServerSession::serverId, "local");
  EXPECT_NEAR(static_cast<double>(session->time), static_cast<double>(kNow), 1.0);
  ASSERT_FALSE(session->sent.empty());
  EXPECT_EQ(session->sent.front().request, ServerSession::kSaveUpload);  // the new game's upload
  bool answered = false;
  session->SendHeartbeat(1, [&](const nlohmann::ordered_json* data) { answered = data != nullptr; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(engine::Http::Get().InFlight(), 0u);

  const int64_t before = session->time;
  engine::Engine::Get().RunFor(3.05);
  EXPECT_EQ(session->time, before + 3);
  EXPECT_GE(SaveFile::GetInstanceSave().player->clock, session->time);
  EXPECT_EQ(engine::Http::Get().InFlight(), 0u);

  // The scene goes, and the session with it.
  engine::Engine::Get().Reset();
  EXPECT_EQ(ServerSession::instance, nullptr);
}

}  // namespace
}  // namespace game::test
