#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "BattleSceneSupport.h"
#include "data/GoalKeys.h"
#include "story/Task.h"
#include "story/TaskDefs.h"

namespace game::test {
namespace {

// What a fallen enemy gives the hero reaches the battle's message line as numbers.
class KillRewardTest : public BattleSceneTest {
 protected:
  std::string KillMessage(const std::string& drops, const std::string& kind = "foe") {
    battle->StartBattle(Info());
    // The battle start seeds the shared generator from the clock; a fixed seed per kill
    // keeps the draws apart and the same on every run.
    Utils::ResetSharedRandom(++seed);
    Frames();
    BtlUnit* fielded = FieldHero(Point("ping_b"));
    auto record = std::make_shared<UnitData>();
    record->unitId = kind;
    record->SetHpPoints(500, true);
    record->bag = std::make_shared<Bag>();
    record->dropText = drops;
    BtlUnit* foe = Unit(kind, Point("ping_a"), record);
    foe->killer = fielded;
    battle->btlUIHandle->battleMessage.clear();
    battle->OnUnitKilled(foe);
    return battle->btlUIHandle->battleMessage;
  }

  uint64_t seed = 0;
};

TEST_F(KillRewardTest, TheExperienceAndTheDropShowTheirNumbers) {
  const int exp = hero->exp;
  const std::string plain = KillMessage("");
  EXPECT_TRUE(std::regex_match(plain, std::regex("获得经验[0-9]+"))) << plain;
  EXPECT_GT(hero->exp, exp);
  // A drop falls now and then; its line comes after the experience's.
  bool dropped = false;
  for (int i = 0; i < 20 && !dropped; ++i) {
    const std::string line = KillMessage("馒头");
    EXPECT_TRUE(std::regex_match(line, std::regex("(获得经验|获得馒头×|任务物品馒头×)[0-9]+"))) << line;
    dropped = line.find("馒头") != std::string::npos;
  }
  EXPECT_TRUE(dropped);
}

// A kill counts for the goal row whose filter holds the fallen's kind, and for no other; a
// kind no row names counts for none.
TEST_F(KillRewardTest, AKillCountsForTheGoalRowOfTheFallensKind) {
  TaskDefs& defs = TaskDefs::GetTaskDefs();
  defs.EnsureTaskList();
  const std::string_view rows[] = {GoalKeys::kKillBandits, GoalKeys::kKillVillains, GoalKeys::kKillCult};
  auto progress = [&] {
    std::vector<int> p;
    for (std::string_view key : rows) p.push_back(defs.FindRow(key)->progress);
    return p;
  };
  const struct {
    const char* kind;
    std::vector<int> after;
  } cases[] = {
      {"foe", {0, 0, 0}},
      {"zbing03", {1, 0, 0}},
      {"dz明教_jy", {1, 1, 0}},
      {"mj03", {1, 1, 1}},
      {"mjm01", {1, 1, 2}},
      // The bandits and robbers a city's ambushes field.
      {"tpl_山贼_dizi", {2, 1, 2}},
      {"tpl_流寇_dizi", {3, 1, 2}},
      {"tpl_马贼_dizi", {3, 1, 2}},
  };
  for (const auto& c : cases) {
    KillMessage("", c.kind);
    EXPECT_EQ(progress(), c.after) << c.kind;
  }
}

}  // namespace
}  // namespace game::test
