#pragma once

// A player record far into a game, built through the records' own operations where they
// exist: a full bag, thirty followers with learned arts, every list of tasks, entries and
// records filled, a wave under way. Saves and benchmarks start from it.
//
//   testsupport::LateGame game = testsupport::BuildLateGame();   // after a reset
//   nlohmann::ordered_json table = game.player->ToSaveHashtable();
//
// It seeds the random sources and sets whole the parts of the managers that the save
// table reads (the sect names and unit values, the task definitions, the catalogue's
// treasure, the current wave), so the text does not depend on what ran before. Its save text is kept beside this file
// (LateGameSave.json): the tests hold the writer to it byte for byte.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BtlNpc.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SkillBookItem.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/CultivationTable.h"
#include "missions/BaoweiWave.h"
#include "missions/WaveManager.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillFactory.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace testsupport {

struct LateGame {
  static constexpr int kFollowers = 30;
  std::shared_ptr<game::PlayerData> player;
  // Saved only by id (and favour, through the sect manager).
  std::vector<std::shared_ptr<game::UnitData>> followers;
};

inline LateGame BuildLateGame() {
  using game::TJEnum;
  auto art = [](TJEnum id, int level) {
    return game::SkillFactory::CreateSkillByText(game::SkillCatalogue::NameOf(id), level);
  };
  const TJEnum moves[] = {TJEnum::ZS_JFJF, TJEnum::ZS_SJJF, TJEnum::ZS_CYJF, TJEnum::ZS_ZPJF, TJEnum::ZS_LNJJ,
                          TJEnum::ZS_HYMJ, TJEnum::ZS_TYES, TJEnum::ZS_XYQJ, TJEnum::ZS_JXJT};
  const TJEnum inner[] = {TJEnum::SXF_MDZ, TJEnum::SXF_HTJ, TJEnum::SXF_QFJ};

  engine::Random::Global().Seed(46);
  game::Utils::ResetSharedRandom(46);
  LateGame game;
  // Followers outside the sects' member index: saved under their ids.
  std::vector<std::string> names;
  for (int i = 0; i < LateGame::kFollowers; ++i) names.push_back("门人" + std::to_string(100 + i));
  game::SectMgr& sects = game::SectMgr::GetInstanceSect();
  sects.ResetState();

  auto p = std::make_shared<game::PlayerData>();
  p->ownerUserId = "late-player";
  p->saveVersion = "3_sect";
  p->StartNewGame(nullptr);

  // The hero, with arts and a bag holding every equipment, material, consumable and chest
  // row, books and fragments.
  auto hero = game::PersonFactory::GetPersonFactory().MakePerson(game::PersonFactory::kHeroId, "", 0, -1);
  hero->SetTierValue(0);
  hero->bag = std::make_shared<game::Bag>();
  hero->bag->owner = p.get();
  for (int i = 1; i <= game::ItemIds::kEquipRowCount; ++i)
    hero->bag->AddItemById(std::string(game::ItemIds::Equip(i)), 1 + i % 3);
  for (int i = 1; i <= game::ItemIds::kConsumableCount; ++i)
    hero->bag->AddItemById(std::string(game::ItemIds::Cons(i)), 1 + i % 7);
  for (int i = 1; i <= game::ItemIds::kChestCount; ++i) hero->bag->AddItemById(std::string(game::ItemIds::Chest(i)), 1);
  for (TJEnum id : moves) hero->bag->AddItemById(game::SkillCatalogue::NameOf(id), 1);
  for (TJEnum id : inner) {
    hero->bag->AddItemById(game::SkillCatalogue::NameOf(id) + std::string(game::SkillBookItem::kFragmentSuffix), 5);
  }
  // Set, not added: gains need hit points, which the hero's person row does not give yet.
  hero->exp = game::UnitData::expPerLevel * 60 + 123;
  for (size_t i = 0; i < std::size(moves); ++i) hero->LearnSkill(art(moves[i], 3 + static_cast<int>(i)));
  for (size_t i = 0; i < std::size(inner); ++i) hero->LearnSkill(art(inner[i], 5 + static_cast<int>(i)));
  p->SetHero(hero);

  for (int i = 0; i < LateGame::kFollowers; ++i) {
    auto follower = game::PersonFactory::GetPersonFactory().MakePerson(names[static_cast<size_t>(i)], "", 0, -1);
    follower->LearnSkill(art(moves[static_cast<size_t>(i) % std::size(moves)], 1 + i % 5));
    follower->LearnSkill(art(moves[static_cast<size_t>(i + 4) % std::size(moves)], 2 + i % 3));
    follower->LearnSkill(art(inner[static_cast<size_t>(i) % std::size(inner)], 1 + i % 4));
    follower->SetMeter(150 * i + 7);
    sects.RecordUnitValue(*follower);
    p->followerIds.push_back(follower->unitId);
    game.followers.push_back(std::move(follower));
  }

  // Storage levels first, so that the resources have room.
  p->AddResourceO(6);
  p->AddResourceP(5);
  p->AddResourceQ(4);
  p->AddResourceR(3);
  p->AddResourceS(7);
  p->AddResourceT(2);
  p->AddResourceU(3);
  p->AddStoredInt1Capped(9500, false);
  p->AddStoredInt2Capped(8200, false);
  p->AddStoredInt3Capped(7100, false);
  p->AddStoredInt4Capped(20000, false);  // stops at the cap
  p->AddStoredInt5Logged(54321);
  p->AddStoredInt6(321);
  p->AddStoredIntZ(2);
  p->AddStoredIntA(10);
  p->AddStoredInt23(3);
  p->AddStoredIntF(1);
  p->AddStoredIntG(2);
  p->AddStoredIntH(2);
  p->AddStoredIntI(5);
  p->AddStoredIntJ(800);
  p->AddStoredCount(15);
  p->AddToNumberText(1234);
  p->AddToNumberText2(56);
  p->RaiseRecord14(41);
  p->RaiseRecord15(17);
  p->RaiseRecord16(9);
  p->AddRankPoints(12000);
  p->RaiseCounterLimit(100);
  p->AddCounterCapped(240);
  for (int d = 0; d < 187; ++d) p->IncrementCounter();
  p->AdvanceTime(5 * 3600 + 17, false);

  // Every list: tasks, entries, records, claims, stock, once-flags, cities.
  for (int i = 0; i < 8; ++i) {
    auto task = game::BtlNpc::BuildTask(nullptr, std::string(game::TaskManager::kIds[static_cast<size_t>(i + 1)]),
                                        nullptr, nullptr, i % 3, 0);
    if (i % 2 == 0) task->SetKeyTargets({"item" + std::to_string(i) + "|" + std::to_string(i + 2)});
    if (i % 2 == 1) task->SetUnitTargets({"bandit" + std::to_string(i) + "|3", "chief"});
    if (i == 3) task->secondTable = game::Task::Targets{{"seen", 1}};
    if (i == 4) task->personId = game::PersonFactory::kHeroId;
    p->tasks.push_back(std::move(task));
  }
  for (int i = 0; i < 12; ++i) p->entryRecords.push_back("entry" + std::to_string(i) + "|0|" + std::to_string(i % 4));
  for (int i = 0; i < 12; i += 2) p->SetEntryCount("entry" + std::to_string(i), 2 + i);
  p->SetEntryNote("entry3", "a.b.c");
  for (int i = 0; i < 10; ++i) {
    p->SetRecordIfNewer("ra" + std::to_string(i), "1|" + std::to_string(10 * i));
    p->SetRecordIfNewer2("rb" + std::to_string(i), "0|" + std::to_string(5 + i));
  }
  for (int i = 0; i < 6; ++i) p->claimLists[std::to_string(i)] = std::vector<int>(static_cast<size_t>(i), i + 1);
  for (int i = 1; i <= 10; ++i) p->exchangeStock[std::string(game::ItemIds::Cons(i))] = i * 3;
  p->SetFlagInArray(0);
  p->SetFlagInArray(3);
  for (int i = 0; i < 6; ++i) {
    auto city = std::make_shared<game::CtyInfo>();
    city->key = "city" + std::to_string(i);
    city->owner = names[static_cast<size_t>(i)];
    city->AddCityStock(3 + i);
    p->cities[city->key] = std::move(city);
  }
  p->progress->SetValue2(4);
  p->progress->SetValue3(9);
  p->trackedTaskText = "task-2";
  p->noteR = "r-note";
  p->noteS = "s-note";
  p->storyStep = 14;
  p->mhjtStage = 3;
  p->firstWavePending = false;
  p->flagY = true;

  // The managers' parts of the save, each set whole so that no earlier state shows.
  game::TaskDefs& defs = game::TaskDefs::GetTaskDefs();
  defs.Reset();
  defs.EnsureTaskList();
  defs.AddTaskProgress(game::PlayerData::kSpendYlTaskKey, 700);
  defs.AddTaskProgress(game::TaskDefs::kIds[9], 31);
  game::CultivationTable::GetInstance().ReadFromTable(
      nlohmann::ordered_json{{game::CultivationTable::kSaveKeyFirstRow, "0_12|1_8|2_5|3_0|4_0|5_0"},
                             {game::CultivationTable::kSaveKeySecondRow, "0_2|1_-1|2_-1|3_-1|4_-1|5_-1"}});
  auto wave = std::make_shared<game::BaoweiWave>();
  wave->sectName = names[4];
  wave->countdown = 37;
  game::WaveManager::GetWaveManager().currWave = std::move(wave);

  game.player = std::move(p);
  return game;
}

}  // namespace testsupport
