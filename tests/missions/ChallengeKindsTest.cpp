/*
 * Travel that ends in a sect's city turns the city's key into an event, and the event queues lines
 * and a choice on the travel task; these tests check that path for the challenge kinds, the stubs
 * and the default event. Arrive runs the whole path, after which the fixture's helpers read the
 * queue. Flags, alignment and story step have to be set before Arrive, because the queue is filled
 * while the event is created. The first test needs no arrival: it compares the rows of
 * ChallengeKindRows with the member lists of SectMgr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ChallengeTestSupport.h"
#include "missions/BattlePlotEvent02.h"
#include "missions/ChallengeKindRows.h"
#include "missions/ChallengeTaskKind5.h"
#include "story/PlotTrigger.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class ChallengeKindsTest : public ChallengeFixture {
 protected:
  // The result is null when the key leads to an event that is no BtlChallengeTask. Each call
  // places a new city but adds to the same travel queue, so a test that counts lines clears the
  // queue between two arrivals.
  std::shared_ptr<BtlChallengeTask> Arrive(std::string_view key) {
    CityItem* node = PlaceCity(std::string(key));
    auto event = PlotTrigger::GetPlotTrigger().CreatePlotEventByKey(ctl, node, key, travel);
    return std::dynamic_pointer_cast<BtlChallengeTask>(event);
  }
};

// Every full kind stands at its own sect's city, its rival is a sect of the family that
// names it back or closes a triangle, and its pool persons are people of its own sect.
TEST_F(ChallengeKindsTest, EveryFullKindIsASectOfTheFamilyWithItsPeople) {
  std::set<std::string_view> sects;
  for (const ChallengeKindRow& row : ChallengeKindRows::All()) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(PlotTrigger::EventNameOfKey(row.sectKey), row.name);
    EXPECT_TRUE(SectMgr::IsSectName(std::string(row.sectKey)));
    // insert reports false for a key already in the set, so two rows with the same sect fail here.
    EXPECT_TRUE(sects.insert(row.sectKey).second);
    const auto members = SectMgr::FixedMembers(std::string(row.sectKey));
    // The master closes the member list and the persons are its first entries in the same order,
    // so reordering FixedMembers breaks the rows too.
    EXPECT_EQ(members.back(), row.masterKey);
    for (int i = 0; i < row.PersonCount(); ++i) EXPECT_EQ(members[static_cast<size_t>(i)], row.persons[i]);
    if (!row.rivalSectKey.empty()) {
      EXPECT_NE(ChallengeKindRows::Find(PlotTrigger::EventNameOfKey(row.rivalSectKey)), nullptr);
    }
  }
  // Compared by position: row 0 has 2 persons, row 1 has 14. Moving a row means moving its number.
  const int counts[] = {2, 14, 5, 6, 4, 6, 5, 4, 7, 4, 7};
  for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(ChallengeKindRows::All()[i].PersonCount(), counts[i]);
}

TEST_F(ChallengeKindsTest, AKindOpensItsIntroMenuAndThreePools) {
  auto task = Arrive(place::kC5);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->key, "ChallengeTaskKind3");
  EXPECT_EQ(task->sectTier, 4);
  EXPECT_EQ(task->standingNeeded, 60);
  EXPECT_EQ(task->rivalSectKey, place::kC16);
  EXPECT_NE(task->missionTpl, nullptr);
  ASSERT_EQ(Lines().size(), 1u);  // the intro
  EXPECT_EQ(Buttons(*LastChoice()), 5);
  ASSERT_EQ(task->linePools.size(), 3u);
  for (const auto& pool : task->linePools) {
    // Indices 0 to 11 come before the duel title at 12, five more lines fill 13 to 17, and the
    // master's title is last at 18.
    ASSERT_EQ(pool.size(), 12u + 1u + 5u + 1u);
    EXPECT_EQ(pool[12], task->FormatTitle(std::string(BtlChallengeTask::kActDiscipleDuel)));
    EXPECT_EQ(pool.back(), task->FormatTitle("ts04" + std::string(BtlChallengeTask::kMasterSuffix)));
  }
}

TEST_F(ChallengeKindsTest, WithTheStayFlagSetOnlyTheIntroIsQueued) {
  data->progress->SetValue4(1);
  auto task = Arrive(place::kC5);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(LastChoice(), nullptr);
  // Without this the first intro would still be queued and the stub's count would be 2.
  ClearQueue();
  Arrive(place::kC17);  // a stub
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(LastChoice(), nullptr);
}

TEST_F(ChallengeKindsTest, AStubOffersTravelAndTheDefaultEventDoesEveryTime) {
  Arrive(place::kC17);
  EXPECT_EQ(LineTexts(), (std::vector<std::string>{std::string(ChallengeTaskKind5::kIntroLine)}));
  EXPECT_EQ(LastChoice()->options.size(), 2u);
  ClearQueue();
  // The flag that holds back the menus of the kinds and stubs has no such effect on the default
  // event, which still queues its choice.
  data->progress->SetValue4(1);
  auto plain = Arrive(place::kC1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->key, "BattlePlotEvent02");
  EXPECT_EQ(LineTexts(),
            (std::vector<std::string>{std::string(place::kC1) + std::string(BattlePlotEvent02::kLineTail)}));
  EXPECT_EQ(LastChoice()->options.size(), 2u);
}

// The sixth kind's sect takes a hero without a sect whatever the alignment and from a
// standing of 0; the others hold their alignment rule.
TEST_F(ChallengeKindsTest, JoiningRulesOfTheKinds) {
  struct Row {
    std::string_view key;
    int alignment;
    bool joins;
  };
  // The pairs sit on both sides of an inclusive upper limit: kC33 takes 40 and refuses 41.
  const Row rows[] = {
      {place::kC2, -100, true}, {place::kC31, 0, true},  {place::kC31, 1, false},  {place::kC33, 40, true},
      {place::kC33, 41, false}, {place::kC26, 20, true}, {place::kC26, 21, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.alignment));
    ClearQueue();
    // Join leaves its result in menPai. Uncleared, the kC31 joined at 0 would still be there when
    // the next row expects a refusal at 1.
    hero->menPai.clear();
    data->sed = row.alignment;
    data->leaderBonusBase = 100;
    Sect(std::string(row.key))->power = 600;
    auto task = Arrive(row.key);
    ASSERT_NE(task, nullptr);
    task->Join();
    EXPECT_EQ(hero->menPai == row.key, row.joins);
  }
  // The alignment is still 21 from the last row; only the standing drops to 0.
  hero->menPai.clear();
  data->leaderBonusBase = 0;
  Arrive(place::kC2)->Join();
  EXPECT_EQ(hero->menPai, place::kC2);
}

TEST_F(ChallengeKindsTest, TheStoryStepOpensTheMenu) {
  // Step 60 is the last one refused and 61 the first that opens the menu.
  data->storyStep = 60;
  Arrive(place::kC29);
  EXPECT_EQ(Lines().back()->text, BtlChallengeTask::kStoryTooEarlyLine);
  ClearQueue();
  data->storyStep = 61;
  Arrive(place::kC29);
  EXPECT_EQ(Buttons(*LastChoice()), 5);
}

}  // namespace
}  // namespace game
