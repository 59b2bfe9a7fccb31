// The run's start-up hands the hero the cultivation table's record, and the controller's
// player data feeds the random treasure's grade.

#include <gtest/gtest.h>

#include "core/CoreKeys.h"
#include "core/GameCtlTestSupport.h"
#include "data/BWItem.h"
#include "data/UnitData.h"
#include "items/BWItemFactory.h"
#include "items/CultivationTable.h"

namespace game::test {
namespace {

class GameCtlCultivation : public GameCtlFixture {};

TEST_F(GameCtlCultivation, StartUpAttachesTheTableRecordAndProgressGradesRandomTreasures) {
  engine::Prefs::Get().SetString(std::string(GameCtl::kUsSetting), "tester");
  GameCtl* ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  auto hero = ctl->GetPlayerUnit();
  ASSERT_NE(hero, nullptr);
  CultivationTable& table = CultivationTable::GetInstance();
  ASSERT_NE(table.record, nullptr);
  EXPECT_EQ(hero->GetBaoWu(), table.record);

  ctl->playerData->numTextB = "45";
  UnitData unit;
  unit.menPai = std::string(BWItemFactory::kRandomTreasureSect);
  engine::Random rng(4);
  auto item = BWItemFactory::GetInstance().CreateForUnit(ctl, unit, 1, rng);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->pj, 3);
  EXPECT_EQ(item->affixes.size(), 5u);
}

}  // namespace
}  // namespace game::test
