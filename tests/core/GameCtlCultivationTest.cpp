// The run's start-up hands the hero the cultivation table's record.

#include <gtest/gtest.h>

#include "core/CoreKeys.h"
#include "core/GameCtlTestSupport.h"
#include "data/UnitData.h"
#include "items/BWItem.h"
#include "items/CultivationTable.h"

namespace game::test {
namespace {

class GameCtlCultivation : public GameCtlFixture {};

TEST_F(GameCtlCultivation, StartUpAttachesTheTableRecord) {
  engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), "tester");
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  auto hero = ctl->GetPlayerUnit();
  ASSERT_NE(hero, nullptr);
  CultivationTable& table = CultivationTable::GetInstance();
  ASSERT_NE(table.record, nullptr);
  EXPECT_EQ(hero->GetBaoWu(), table.record);
}

}  // namespace
}  // namespace game::test
