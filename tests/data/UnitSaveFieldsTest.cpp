// Each saved number of a unit comes back into its own field: every field is set to a value of
// its own, so two entries read under one key, or swapped, show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/BWItem.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/CultivationTable.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"

namespace game {
namespace {

using Field = int UnitData::*;

// The saved numbers of a unit, each with its own value.
const std::vector<std::pair<const char*, Field>>& Fields() {
  static const std::vector<std::pair<const char*, Field>> fields = {
      {"hpPercent", &UnitData::hpPercent},
      {"hpPoints", &UnitData::hpPoints},
      {"atkPoints", &UnitData::atkPoints},
      {"defPoints", &UnitData::defPoints},
      {"spdPoints", &UnitData::spdPoints},
      {"nlPoints", &UnitData::nlPoints},
      {"wuXing", &UnitData::wuXing},
      {"dtCount", &UnitData::dtCount},
      {"dtMax", &UnitData::dtMax},
      {"sectRank", &UnitData::sectRank},
      {"exp", &UnitData::exp},
      {"profDao", &UnitData::profDao},
      {"profJian", &UnitData::profJian},
      {"profQiang", &UnitData::profQiang},
      {"profHuWan", &UnitData::profHuWan},
      {"profShouTao", &UnitData::profShouTao},
      {"profNu", &UnitData::profNu},
      {"profAq", &UnitData::profAq},
  };
  return fields;
}

void SetDistinct(UnitData& u) {
  int value = 41;
  for (const auto& [name, field] : Fields()) u.*field = value += 7;
  u.hpPercent = 63;
}

void ExpectDistinct(const UnitData& u, const char* form) {
  int value = 41;
  for (const auto& [name, field] : Fields()) {
    value += 7;
    EXPECT_EQ(u.*field, std::string(name) == "hpPercent" ? 63 : value) << name << " " << form;
  }
}

class UnitSaveFieldsTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Random::Global().Seed(6);
    session.userId = "uid-6";
    ServerSession::serverId = "s1";
  }
  SaveFile& save = SaveFile::GetInstanceSave();
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  ServerSession& session = *heldSession;
};

TEST_F(UnitSaveFieldsTest, TheHerosEveryNumberAndMasteryComesBackFromTheSave) {
  auto written = std::make_shared<PlayerData>();
  written->hero = std::make_shared<UnitData>();
  written->hero->unitId = "n_zhujue";
  SetDistinct(*written->hero);
  save.player = written;
  save.SaveGame(false);
  save.player.reset();
  auto loaded = save.LoadSave();
  ASSERT_TRUE(loaded);
  ASSERT_NE(loaded, written);
  ASSERT_TRUE(loaded->hero);
  ExpectDistinct(*loaded->hero, "full");
}

TEST_F(UnitSaveFieldsTest, TheHerosHealthComesBackExactlyNotFromItsRoundedPercent) {
  auto written = std::make_shared<PlayerData>();
  written->hero = std::make_shared<UnitData>();
  written->hero->unitId = "n_zhujue";
  written->hero->hpPoints = 840;
  const int max = written->hero->GetMaxHp();
  ASSERT_GT(max, 100);
  written->hero->hp = max * 2 / 3 + 1;  // 66 percent and a little: the percent alone loses it
  written->hero->StorePoolPercent();
  save.player = written;
  save.SaveGame(false);
  save.player.reset();
  auto loaded = save.LoadSave();
  ASSERT_TRUE(loaded && loaded->hero);
  EXPECT_EQ(loaded->hero->GetCurrentHp(), max * 2 / 3 + 1);
  EXPECT_EQ(loaded->hero->hpPercent, written->hero->hpPercent);
}

// The hero shares the trained table, so its health can lie above the maximum without it: that
// health comes back whole, and a health above the maximum with the table does not.
TEST_F(UnitSaveFieldsTest, AHealthATrainedTableRaisedComesBackAndNoMore) {
  CultivationTable& trained = CultivationTable::GetInstance();
  for (int i = 0; i < 3; ++i) trained.UpgradeNode("任脉");  // health by the percent
  ASSERT_TRUE(trained.record && trained.record->GetMaxHp() > 0);
  for (const int factor : {1, 10}) {
    auto written = std::make_shared<PlayerData>();
    written->hero = std::make_shared<UnitData>();
    written->hero->unitId = "n_zhujue";
    written->hero->hpPoints = 1240;
    const int plain = written->hero->GetMaxHp();
    written->hero->SetBaoWu(std::make_shared<BWItem>(*trained.record));
    const int most = written->hero->GetMaxHp();
    ASSERT_GT(most, plain);
    written->hero->hp = most * factor;
    save.player = written;
    save.SaveGame(false);
    save.player.reset();
    auto loaded = save.LoadSave();
    ASSERT_TRUE(loaded && loaded->hero);
    // The controller's set-up gives the loaded hero the trained table.
    trained.AttachToHero(*loaded->hero);
    EXPECT_EQ(loaded->hero->GetCurrentHp(), most) << "saved " << most * factor;
  }
}

TEST_F(UnitSaveFieldsTest, TheLightTableKeepsEveryNumberAndMasteryToo) {
  PlayerData player;
  UnitData u;
  u.unitId = "n_zhujue";
  SetDistinct(u);
  const auto table = u.ToHashtable(true);
  auto back = UnitData::LoadUnitFromHashtable(&player, table, true);
  ASSERT_TRUE(back);
  ExpectDistinct(*back, "light");
}

}  // namespace
}  // namespace game
