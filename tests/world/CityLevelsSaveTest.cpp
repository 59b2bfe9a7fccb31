// Every city level, the lowest included, comes back from a save and a load.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Random.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"
#include "world/CtyInfo.h"

namespace game {
namespace {

class CityLevelsSaveTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(4);
    session.userId = "uid-4";
    ServerSession::serverId = "s1";
  }
  SaveFile& save = SaveFile::GetInstanceSave();
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
};

TEST_F(CityLevelsSaveTest, EveryLevelSurvivesTheRoundTrip) {
  const std::vector<int> levels = {0, 1, 2, 3, 5, 9, 12, 30};
  auto written = std::make_shared<PlayerData>();
  for (size_t i = 0; i < levels.size(); ++i) {
    auto city = CtyInfo::Construct(std::to_string(i + 1));
    city->level = levels[i];
    // A record that differs from a fresh one only by its level, and one that differs more.
    if (i % 2 == 1) city->stock = 3;
    written->cities[std::to_string(i + 1)] = city;
  }
  save.player = written;
  save.SaveGame(false);
  save.player.reset();
  auto loaded = save.LoadSave();
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded, written);
  ASSERT_EQ(loaded->cities.size(), levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto city = loaded->cities[std::to_string(i + 1)];
    ASSERT_TRUE(city) << i;
    EXPECT_EQ(city->level, levels[i]) << "level " << levels[i];
    EXPECT_EQ(city->stock, i % 2 == 1 ? 3 : 0) << "level " << levels[i];
  }
}

}  // namespace
}  // namespace game
