/*
 * Exercises a side's unit lists, its status amounts and its saved table through one Team and one
 * message recorder, which the fixture builds anew for each test. A status change is followed
 * through the value the adder returns, the stored field, which is often text, and the message
 * posted for it. The limits differ by amount: food and score stop at zero, while gold and sed may
 * go negative.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DataTestSupport.h"
#include "core/CoreKeys.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ResourceKeys.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Prefs.h"
#include "support/GameReset.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

std::shared_ptr<UnitData> Unit(const std::string& id, bool deployed = false) {
  auto u = std::make_shared<UnitData>();
  u->unitId = id;
  u->chuZhan = deployed;
  u->SetHpPoints(100, true);
  return u;
}

class TeamTest : public test::ResetTest {
 protected:
  // Searches from the newest post back. any_cast needs the exact stored type, so asking for an int
  // where gold posts a std::string throws bad_any_cast. With no such post the failure is recorded
  // without ending the test, and the caller goes on with T{}.
  template <class T>
  T LastPayload(Type type) const {
    for (auto it = recorder.posts.rbegin(); it != recorder.posts.rend(); ++it) {
      if (it->type == type) return std::any_cast<T>(it->payload);
    }
    ADD_FAILURE() << "nothing posted";
    return T{};
  }

  Team team;
  MessageRecorder recorder;
};

TEST_F(TeamTest, CurrentListIsTheActiveListOnceItHoldsAUnit) {
  // Comparing addresses shows that the call hands out the list itself, not a copy.
  EXPECT_EQ(&team.GetCurrentUnitList(), &team.members);
  team.activeUnits.push_back(Unit("a"));
  EXPECT_EQ(&team.GetCurrentUnitList(), &team.activeUnits);
}

TEST_F(TeamTest, AddingAMemberTwiceChangesNothingTheSecondTime) {
  team.AddMember(Unit("a"));
  EXPECT_TRUE(team.changed);
  EXPECT_TRUE(RunState::GetInstanceRun().unitListDirty);
  EXPECT_EQ(recorder.Count(Type::Team_Refresh), 1);
  EXPECT_EQ(engine::Prefs::Get().Keys().size(), 1u);  // the unit's own entry
  // Cleared by hand so that a mark left by the second add would show. That add passes a new object
  // with the same id, so it is the id that makes a duplicate.
  team.changed = false;
  team.AddMember(Unit("a"));
  EXPECT_EQ(team.members.size(), 1u);
  EXPECT_FALSE(team.changed);
  EXPECT_EQ(recorder.Count(Type::Team_Refresh), 1);

  team.RemoveMember("a");
  EXPECT_FALSE(team.HasMember("a"));
}

TEST_F(TeamTest, FoodAndGoldShareTheCeilingAndFoodNeverGoesBelowZero) {
  const int max = Utils::ParseIntText(Team::kStatusMax);
  team.food = "10";
  // 10 - 50 would be -40. The return value is the amount now held, not the change applied.
  EXPECT_EQ(team.AddFood(-50), 0);
  EXPECT_EQ(team.food, "0");
  EXPECT_EQ(LastPayload<int>(Type::Status_Food), 0);
  EXPECT_EQ(team.AddFood(max), max);
  EXPECT_EQ(team.AddFood(5), max);
  EXPECT_EQ(LastPayload<int>(Type::Status_Food), max);

  EXPECT_EQ(team.AddGold(max), max);
  EXPECT_EQ(LastPayload<std::string>(Type::Status_Gold), std::to_string(max));
  team.ResetGold();
  EXPECT_EQ(team.AddGold(-30), -30);  // gold has no floor: callers test first
}

TEST_F(TeamTest, ZeroGoldPostsWithoutMarkingAChange) {
  team.changed = false;
  // Adding zero still posts the current amount, so a listener may use it to refresh, but it gives
  // no reason to save.
  team.AddGold(0);
  EXPECT_FALSE(team.changed);
  EXPECT_EQ(recorder.Count(Type::Status_Gold), 1);
}

TEST_F(TeamTest, ScoreFloorsAtZeroAndSedIsUnbounded) {
  team.score = 30;
  EXPECT_EQ(team.AddScore(-50), 0);
  EXPECT_EQ(LastPayload<int>(Type::Status_Score), 0);
  // A new team starts at 60 sed, so 60 - 100 gives -40.
  EXPECT_EQ(team.AddSedValue(-100), -40);
  EXPECT_EQ(LastPayload<int>(Type::Status_SED), -40);
  EXPECT_EQ(team.AddTextNumber(-5), 0);
  EXPECT_EQ(team.AddTextNumber2(7), 7);
  EXPECT_EQ(team.wxd, "7");
}

TEST_F(TeamTest, ResourceKeysReachTheirAddersAndNoOtherKeyAddsAnything) {
  team.gold = "100";
  team.food = "10";
  team.sxd = "1";
  team.wxd = "2";
  // The refused keys run first with an amount of 50: had one of them reached an adder, the sums or
  // the message counts below would be off.
  for (std::string_view other :
       {ResourceKeys::kMc, ResourceKeys::kTimed, std::string_view(""), std::string_view("银")}) {
    EXPECT_FALSE(team.AddResource(other, 50)) << other;
  }
  EXPECT_TRUE(team.AddResource(ResourceKeys::kYl, 5));
  EXPECT_TRUE(team.AddResource(ResourceKeys::kSw, 6));
  EXPECT_TRUE(team.AddResource(ResourceKeys::kPoints, 7));
  EXPECT_TRUE(team.AddResource(ResourceKeys::kPoints2, 8));
  EXPECT_EQ(team.gold, "105");
  EXPECT_EQ(team.food, "16");
  EXPECT_EQ(team.sxd, "8");
  EXPECT_EQ(team.wxd, "10");
  EXPECT_EQ(recorder.Count(Type::Status_Gold), 1);
  EXPECT_EQ(recorder.Count(Type::Status_Food), 1);
}

TEST_F(TeamTest, StatusTableRoundTripsAndAMissingSedReadsZero) {
  team.AddGold(123);
  team.AddScore(9);
  team.SetNumberQ(4);
  team.placeName = "扬州";
  const nlohmann::ordered_json table = team.ToHashtable();
  auto back = Team::LoadTeamFromHashtable(table);
  EXPECT_EQ(back->ToHashtable(), table);
  EXPECT_EQ(back->sed, 60);

  // An absent sed reads 0, not the 60 a new team has, while absent gold reads its initial value. A
  // loader change that fell back to the new team's fields would alter sed here.
  nlohmann::ordered_json noSed = table;
  noSed.erase("sed");
  EXPECT_EQ(Team::LoadTeamFromHashtable(noSed)->sed, 0);
  auto empty = Team::LoadTeamFromHashtable(nlohmann::ordered_json::object());
  EXPECT_EQ(empty->gold, std::string(Team::kInitialPoints));
  EXPECT_EQ(empty->numberX, 0);

  nlohmann::ordered_json badGold = table;
  // Number text with trailing characters fails the load; the leading 12 is not taken.
  badGold["gold"] = "12x";
  EXPECT_THROW(Team::LoadTeamFromHashtable(badGold), InvalidValueError);
}

TEST_F(TeamTest, NamesTagsAndTheDisplayName) {
  // The M_ prefix belongs to the stored name and is dropped for display.
  team.teamName = "M_青城派";
  EXPECT_EQ(team.GetDisplayName(), "青城派");
  team.teamName = "华山派";
  EXPECT_EQ(team.GetDisplayName(), "华山派");
  EXPECT_EQ(&team.AddNames({"x", "y"}), &team);
  EXPECT_EQ(team.GetNameList().size(), 2u);
  team.SetTagList({"t"});
  // A second call replaces the tags, whereas AddNames returns the team so that calls can be
  // chained.
  team.SetTagList({"u"});
  EXPECT_EQ(team.tagList, (std::vector<std::string>{"u"}));

  team.GetBag().AddItemById("铁剑", 1);
  team.PrepareForBattle(true);
  EXPECT_EQ(team.GetBag().CountList3(), 0);  // a named side fights with what it is given
}

}  // namespace
}  // namespace game::test
