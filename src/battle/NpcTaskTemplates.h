#pragma once

// The tasks persons give (sect errands, strikes on rival sects, the next story city, duties
// at home) built from fixed templates, one per task key. BtlNpc::BuildTask is the one way
// in; the keys are the task manager's ids (and a few of the catalogue's own), so a saved
// task rebuilds from its key.
//
//   auto task = BtlNpc::BuildTask(btlCtl, std::string(NpcTaskTemplates::kRankErrandA), giver, &image, 0, 0);

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/PlaceLabels.h"
#include "world/SectMgr.h"

namespace game {

class BtlCtl;
class UnitData;

class NpcTaskTemplates {
 public:
  // ---- Keys ----
  // Templates whose amounts grow with the hero's sect rank.
  static constexpr std::string_view kRankErrandA = TaskManager::kIds[1];
  static constexpr std::string_view kRankErrandB = TaskManager::kIds[2];
  static constexpr std::string_view kHeadChallenge = TaskManager::kIds[3];
  static constexpr std::string_view kRivalStrikeA = TaskManager::kIds[4];
  static constexpr std::string_view kRivalStrikeB = TaskManager::kIds[5];
  // The four sized ones: the ids a person's liking leads to.
  static constexpr std::array<std::string_view, 4> kSized = TaskManager::kWordIds;
  // Fixed ones.
  static constexpr std::string_view kReportHome = TaskManager::kFollowUpId;
  static constexpr std::string_view kHeadErrand = TaskManager::kIds[6];
  static constexpr std::string_view kEnvoy = TaskManager::kIds[7];
  static constexpr std::string_view kFetchA = TaskManager::kIds[8];
  static constexpr std::string_view kHuntA = TaskManager::kIds[9];
  static constexpr std::string_view kHuntB = TaskManager::kIds[10];
  static constexpr std::string_view kHuntC = TaskManager::kIds[11];
  static constexpr std::string_view kCampDuty = TaskManager::kIds[12];
  static constexpr std::string_view kHuntD = TaskManager::kIds[13];
  static constexpr std::string_view kHomeErrand = TaskManager::kIds[14];
  static constexpr std::string_view kLevelGoal = TaskManager::kIds[15];
  static constexpr std::string_view kLongTripB = TaskManager::kIds[16];
  static constexpr std::string_view kSectGift = TaskManager::kIds[17];
  static constexpr std::string_view kTrainingDuty = TaskManager::kIds[18];
  static constexpr std::string_view kLongTripA = TaskManager::kIds[19];
  // The catalogue's own keys, outside the task manager's table.
  static constexpr std::string_view kCampEnvoy = "驻地联络";
  static constexpr std::string_view kSectDuty = "门派值守";
  static constexpr std::string_view kGiftErrand = "掌门赠礼";
  static constexpr std::string_view kFetchB = "采办药材";
  static constexpr std::string_view kChapterOnly = "江湖见闻";
  // A person's random task that stirs up a feud (BtlNpc::kSectFeudKey); its holder gives
  // the next chain task in its place.
  static constexpr std::string_view kSectFeud = TaskManager::kIds[34];
  // The main controller builds it when a story step ends.
  static constexpr std::string_view kNextStoryCity = "江湖行程";

  // ---- Fixed texts ----
  // Reward prefixes R1 to R5: resources the task reward rule pays.
  static constexpr std::string_view kR1 = Task::kRewardKey1;
  static constexpr std::string_view kR2 = Task::kRewardKey2;
  static constexpr std::string_view kR3 = Task::kRewardKey6;
  static constexpr std::string_view kR4 = Task::kRewardKey3;
  static constexpr std::string_view kR5 = Task::kRewardKey4;
  // A sized task's key: the key, this, the giver's name.
  static constexpr std::string_view kSizedSeparator = "·";
  // The sect feud's fixed sect; with it the feud turns on everyone else.
  static constexpr std::string_view kFeudSect = SectMgr::kSectKeys[7];
  static constexpr int kFeudGain = 300;
  static constexpr int kFeudLossHeavy = 800;
  static constexpr int kFeudLoss = 400;
  static constexpr int kFeudMostSects = 5;
  // The item the sect feud and the gift errand hand over, and the move whose holder the
  // gift errand asks about.
  static constexpr std::string_view kGiftMove = "疾风剑法";
  // Seeds of the seeded places and rivals.
  static constexpr int kStrikeAPlaceSeed = 55;
  static constexpr int kStrikeARivalSeed = 25;
  static constexpr int kStrikeBPlaceSeed = 32;
  static constexpr int kStrikeBRivalSeed = 50;
  // The fixed places.
  static constexpr std::string_view kLevelGoalPlace = place::kC10;
  static constexpr std::string_view kHuntBPlace = place::kC6;
  static constexpr std::string_view kHuntCPlace = place::kC12;
  static constexpr std::string_view kLongTripAPlace = place::kF4;
  static constexpr std::string_view kLongTripBPlace = place::kF2;
  // The number the contest handler reads from the goal of these two.
  static constexpr int kLongTripAGoal = 18;
  static constexpr int kLongTripBGoal = 55;
  static constexpr int kLevelGoalNumber = 26;
  static constexpr int kSizedBigLevel = 20;

  // Whether a template builds the key's task (else the task carries the common fields only
  // and nothing offers it).
  static bool HasTemplate(const std::string& key);

  // The task for the key (see BtlNpc::BuildTask).
  static std::shared_ptr<Task> Build(BtlCtl* btlCtl, const std::string& key, UnitData* giverUnit,
                                     const std::string* image, int mode, int noOffer);

  // The two rank errands' and the two strikes' rewards at rank level (R1 first).
  static std::vector<std::string> RankErrandARewards(int level);
  static std::vector<std::string> RankErrandBRewards(int level);
  static std::vector<std::string> RivalStrikeARewards(int level);
  static std::vector<std::string> RivalStrikeBRewards(int level);

  NpcTaskTemplates() = delete;
};

}  // namespace game
