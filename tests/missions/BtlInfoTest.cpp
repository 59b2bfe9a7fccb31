/*
 * Checks how BtlInfo turns a place, a battle kind and the player's record into the data of one
 * battle: unit groups, place occupants, random extras, tip texts and a seeded generator. The
 * fixture builds a bare game and hands it to the shared managers; tests then call single builders
 * on an info from Make, or run MakeAndStartBattle as a whole. Group builders append to groups, so
 * an expected index counts the calls made so far on that info. The description tests split records
 * at their bars and compare the parts with task rows, the world map and the item catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/GoalKeys.h"
#include "data/ItemIds.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "items/ItemDb.h"
#include "missions/BaoweiWave.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"
#include "world/WorldMapLayout.h"

namespace game::test {
namespace {

using Keys = BtlInfo::KeyList;
using Type = BtlInfo::Type;
const std::string kHero(BtlInfo::kHeroKey);

class BtlInfoTest : public test::ResetTest {
 protected:
  // The player record must exist before the hero is put in it, and the city and wave managers are
  // shared objects, so they are pointed at this test's GameCtl before a test uses them. The
  // engine's global generator and the one in Utils are separate; both are seeded with 7 so that
  // draws repeat from run to run.
  void SetUp() override {
    root = engine::Object::Create("Game");
    ctl = root->AddComponent<GameCtl>();
    ctl->playerData = std::make_shared<PlayerData>();
    // A borrowed pointer: ctl->playerData holds the ownership, so a test that replaced that record
    // would leave player pointing at the old one.
    player = ctl->playerData.get();
    player->gameCtl = ctl;
    player->hero = std::make_shared<UnitData>();
    player->hero->unitId = kHero;
    CtyMgr::GetInstanceCty().SetGameCtl(ctl);
    WaveManager::GetWaveManager().SetGameCtl(ctl);
    engine::Random::Global().Seed(7);
    Utils::ResetSharedRandom(7);
  }
  // The place index is fixed at 3, which is why the first test finds the city in the player's
  // cities under the key "3".
  std::shared_ptr<BtlInfo> Make(Type kind = Type::Normal, const std::string& place = "洛阳") {
    return BtlInfo::MakeBtlInfo(ctl, place, 3, kind);
  }
  // A city map with one city node of the name and battle state.
  void AddCity(const std::string& name, int battleState) {
    // A call makes a fresh map and points ctl->bigMap at it, so a test that calls this in a loop
    // gets a map whose cityNodes hold only the newest city, with the battle state just asked for.
    auto* map = root->CreateChild("bigMap")->AddComponent<CityMapPanel>();
    auto* city = root->CreateChild(name)->AddComponent<CityItem>();
    city->ctyInfo = std::make_shared<CtyInfo>();
    city->ctyInfo->battleState = battleState;
    map->cityNodes.emplace_back(city);
    ctl->bigMap = map;
  }
  // Checks membership only: an empty key list passes and repeats are accepted, so callers test
  // sizes and distinctness separately.
  static bool AllIn(const Keys& keys, const auto& pool) {
    return std::all_of(keys.begin(), keys.end(),
                       [&](const std::string& k) { return std::find(pool.begin(), pool.end(), k) != pool.end(); });
  }

  engine::Object* root = nullptr;
  GameCtl* ctl = nullptr;
  PlayerData* player = nullptr;
};

TEST_F(BtlInfoTest, PlaceConstructionBindsTheCityAndSeedsTheGeneratorFromTheProgressNumber) {
  struct Row {
    int base;
    std::string progress;
    uint64_t seed;
  };
  // base + (2 * (n mod 100))^2, the remainder keeping n's sign.
  for (const Row& row : {Row{0, "0", 0}, Row{10, "7", 10 + 196}, Row{5, "-103", 5 + 36}, Row{1, "250", 1 + 10000}}) {
    // Traced for "-103": the remainder is -3, doubled -6, squared 36, and with base 5 the seed is
    // 41. For "250" the remainder 50 gives 100 squared, so the hundreds of the progress number
    // have no effect.
    player->rollBase = row.base;
    player->numTextB = row.progress;
    EXPECT_EQ(BtlInfo::SeedFor(*player), row.seed) << row.progress;
  }
  player->rollBase = 99;
  player->numTextB = "42";
  // Both infos are made from the same record, so they get the same seed, 99 + 84 squared = 7155.
  // Their draws are taken in turn below and still agree, which shows that neither info's draws
  // advance the other's generator.
  auto a = Make();
  auto b = Make();
  ASSERT_TRUE(a->random && b->random);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a->random->Next(0, 1000), b->random->Next(0, 1000));
  // Compares pointers, not contents: the second Make has to find the city the first one registered
  // instead of building another.
  EXPECT_EQ(a->cityInfo, b->cityInfo);
  EXPECT_EQ(a->cityInfo->name, "洛阳");
  EXPECT_EQ(player->cities.at("3"), a->cityInfo);
  EXPECT_EQ(a->placeIndex, 3);

  // Built from the GameCtl alone, an info has neither city nor generator, and its text getters
  // must cope with that by returning empty strings.
  BtlInfo empty(ctl);
  EXPECT_FALSE(empty.random);
  EXPECT_FALSE(empty.cityInfo);
  EXPECT_TRUE(empty.GetTitle().empty());
  EXPECT_TRUE(empty.GetParamText().empty());
}

TEST_F(BtlInfoTest, GroupBuildersMakeThePlayersAndEnemiesLists) {
  auto info = Make();
  // A spec is a key with an optional count after the bar. Without a count the key goes in once,
  // "b|3" goes in three times, and a count of zero or one that is no number adds nothing.
  info->AddGroupFromSpecs({"a", "b|3", "c|0", "d|x"});
  EXPECT_EQ(*info->groups[0], (Keys{"a", "b", "b", "b"}));

  player->followerIds = {"f1", "f2"};
  player->followersJoin = false;
  info->ApplySaveFlags(*player);
  EXPECT_EQ(*info->groups[1], (Keys{kHero}));
  player->followersJoin = true;
  info->ApplySaveFlags(*player);
  EXPECT_EQ(*info->groups[2], (Keys{kHero, "f1", "f2"}));
  // The extra keys go between the hero and the followers, so the hero keeps the first slot that
  // other code and tests read as his.
  info->AddPlayerGroupWith(*player, true, {"ally"});
  EXPECT_EQ(*info->groups[3], (Keys{kHero, "ally", "f1", "f2"}));
  info->AddPlayerGroupWith(*player, false);
  EXPECT_EQ(*info->groups[4], (Keys{kHero}));
  // Whatever its name suggests, this call appends a group holding the hero alone, even though
  // followersJoin is still true at this point.
  info->BuildEnemyLists();
  EXPECT_EQ(*info->groups[5], (Keys{kHero}));
  info->AddEnemyGroup({"e1", "e2"});
  EXPECT_EQ(*info->groups[6], (Keys{"e1", "e2"}));
}

TEST_F(BtlInfoTest, ALimitedPlayerGroupNeverLosesTheHero) {
  player->followerIds = {"f1", "f2", "f3", "f4", "f5"};
  struct Row {
    int limit;
    size_t size;
  };
  // With five followers the full group is six, so a limit of 9 yields 6. Limits 3 and 5 are met
  // exactly, counting the hero, while a limit of 2 leaves him alone just as 1 does.
  for (const Row& row : {Row{1, 1}, Row{2, 1}, Row{3, 3}, Row{5, 5}, Row{9, 6}}) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      auto info = Make();
      engine::Random rng(seed);
      // Seed 3 stands for the case without a generator: a null pointer must give the same sizes
      // and the same distinct followers.
      info->AddLimitedPlayerGroup(*player, row.limit, seed == 3 ? nullptr : &rng);
      const Keys& group = *info->groups[0];
      ASSERT_EQ(group.size(), row.size) << row.limit;
      EXPECT_EQ(group[0], kHero);
      // A set drops repeats, so equal sizes prove that no follower was drawn twice. The hero at
      // index 0 is left out of the count.
      EXPECT_EQ(std::set<std::string>(group.begin() + 1, group.end()).size(), group.size() - 1);
      EXPECT_TRUE(AllIn(Keys(group.begin() + 1, group.end()), player->followerIds));
    }
  }
}

TEST_F(BtlInfoTest, RandomDefendersGrowWithTheProgressNumber) {
  struct Row {
    std::string progress;
    size_t picks;
    size_t distinct;
  };
  // Both counts rise with progress, but the distinct picks stay at 5 from 149 to 300 while the
  // others go on from 11 to 14. A negative progress number counts like zero.
  for (const Row& row : {Row{"0", 4, 1}, Row{"59", 6, 2}, Row{"149", 11, 5}, Row{"300", 14, 5}, Row{"-40", 4, 1}}) {
    player->numTextB = row.progress;
    auto assault = Make(Type::GongDa);
    BtlInfo::AddRandomDefenders(ctl, *assault, Type::GongDa);
    const Keys& occupants = *assault->placeUnits;
    // The size must be right before the list is cut at row.picks, or the iterators below could run
    // past its end. The first stretch may hold repeats from the general pool; the second must be
    // distinct.
    ASSERT_EQ(occupants.size(), row.picks + row.distinct) << row.progress;
    EXPECT_TRUE(AllIn(Keys(occupants.begin(), occupants.begin() + row.picks), BtlInfo::kDefenderPool));
    const Keys distinct(occupants.begin() + row.picks, occupants.end());
    EXPECT_TRUE(AllIn(distinct, BtlInfo::kDistinctDefenderPool));
    EXPECT_EQ(std::set<std::string>(distinct.begin(), distinct.end()).size(), row.distinct);

    auto rescue = Make(Type::JiuYuan);
    BtlInfo::AddRandomDefenders(ctl, *rescue, Type::JiuYuan);
    // The same draw goes elsewhere for this kind: a rescue gets the defenders as a new group and
    // its placeUnits stay empty, where the assault above filled placeUnits.
    ASSERT_EQ(rescue->groups.size(), 1u);
    EXPECT_EQ(rescue->groups[0]->size(), row.picks + row.distinct);
    EXPECT_TRUE(rescue->placeUnits->empty());
  }
  auto other = Make(Type::Normal);
  BtlInfo::AddRandomDefenders(ctl, *other, Type::Normal);
  EXPECT_TRUE(other->groups.empty());
  EXPECT_TRUE(other->placeUnits->empty());
}

TEST_F(BtlInfoTest, RandomFillersStopWhenThePoolIsUsedUp) {
  engine::Random rng(3);
  Keys list{"x"};
  // Ten distinct picks are asked of a pool of three, so the draw has to end when the pool runs
  // out: "x" plus three makes 4. An empty pool, as in the next call, adds nothing.
  BtlInfo::AddDistinctPicks(rng, 10, list, {"a", "b", "c"});
  EXPECT_EQ(list.size(), 4u);
  BtlInfo::AddRandomPicks(rng, 3, list, {});
  EXPECT_EQ(list.size(), 4u);

  auto info = Make();
  info->FillRandomPicks(4, false, {"p"});
  EXPECT_TRUE(info->randomPicks.empty());
  // Four picks from a pool of two show that repeats are allowed here. The later call for 2 leaves
  // the list at 4, so a count is not simply added to what is already there.
  info->FillRandomPicks(4, true, {"p", "q"});
  EXPECT_EQ(info->randomPicks.size(), 4u);
  info->FillRandomPicks(2, true, {"p"});
  EXPECT_EQ(info->randomPicks.size(), 4u);
  info->AddOccupants({"o1", "o2"});
  EXPECT_EQ(*info->placeUnits, (Keys{"o1", "o2"}));
  info->SetSpreadItems(3, {});
  EXPECT_TRUE(info->spreadItems.empty());
}

TEST_F(BtlInfoTest, MissionNamesCoverTwentyOneCitiesWithNineteenDescriptions) {
  std::set<std::string> records;
  const auto keys = BtlInfo::MissionNameKeys();
  EXPECT_EQ(keys.size(), 21u);
  for (std::string_view key : keys) {
    const std::string record = BtlInfo::LookupMissionName(key);
    EXPECT_EQ(std::count(record.begin(), record.end(), '|'), 2) << key;
    records.insert(record);
  }
  // Fewer records than keys means that some cities share the same description text. The two bars
  // checked above are what PartIds relies on to find three parts.
  EXPECT_EQ(records.size(), 19u);
  EXPECT_TRUE(BtlInfo::LookupMissionName("无名之地").empty());
}

// A description's part (0 enemies, 1 common finds, 2 rare finds) as its ids.
std::vector<std::string> PartIds(std::string_view key, size_t part) {
  const std::string record = BtlInfo::LookupMissionName(key);
  std::vector<std::string> parts(1);
  for (char c : record) {
    if (c == '|') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  std::vector<std::string> ids;
  const std::string& text = parts.at(part);
  constexpr std::string_view kComma = "、";
  // When no separator is left, find returns npos and min turns it into the text's end; from then
  // passes the size and the loop stops. The step is the separator's full byte length because the
  // mark takes several bytes in UTF-8. An empty text yields one empty id, not an empty list.
  for (size_t from = 0; from <= text.size();) {
    const size_t cut = std::min(text.find(kComma, from), text.size());
    ids.push_back(text.substr(from, cut - from));
    from = cut + kComma.size();
  }
  return ids;
}

std::string FilterOf(std::string_view row) { return TaskDefs::CreateDef(std::string(row))->filterText; }

// The goods the rare-finds row counts are what the descriptions call rare; the sweep draws
// them, and a scene's searches draw from the common finds, so some cities list them there
// too; every such good is a catalogue item.
TEST_F(BtlInfoTest, TheRareFindsAreTheGoodsOfTheRareFindsRowAndSomeCitiesListThemAmongTheCommon) {
  const std::string filter = FilterOf(GoalKeys::kItemFind);
  std::set<std::string> rare, common;
  for (std::string_view key : BtlInfo::MissionNameKeys()) {
    for (size_t part : {size_t{1}, size_t{2}}) {
      for (const std::string& id : PartIds(key, part)) {
        const auto item = ItemDb::GetInstanceItemDb().CreateItem(id);
        // An id unknown to the catalogue ends the test here, before the item's grade is read
        // through a null pointer.
        ASSERT_TRUE(item) << key << ": " << id;
        const bool counted = filter.find(id) != std::string::npos;
        // A rare find must pass both tests, being named in the row's filter and having grade 4. A
        // common find is held to neither; it is merely noted when the row counts it.
        if (part == 2) {
          EXPECT_TRUE(counted && item->gradeText == ItemIds::Grade(4)) << key << ": " << id << " is no rare find";
          rare.insert(id);
        } else if (counted) {
          common.insert(id);
        }
      }
    }
  }
  EXPECT_EQ(rare.size(), 7u);
  EXPECT_GE(common.size(), 3u);
}

// Row 6's bandits take the field through a city's offers, which only the scenes of kind C and
// D make: each of its generic bandits stands among the enemies of such a city of the map.
TEST_F(BtlInfoTest, EachBanditTheBanditsRowCountsIsOfferedByACityScene) {
  const std::string filter = FilterOf(GoalKeys::kKillBandits);
  std::set<std::string> offered;
  for (const WorldMapRow& row : kWorldMap) {
    if (row.kind != 'C' && row.kind != 'D') continue;
    // A place without a description would make PartIds return a single empty id, which must not
    // count as an offered enemy.
    if (BtlInfo::LookupMissionName(row.name).empty()) continue;
    for (const std::string& id : PartIds(row.name, 0)) offered.insert(id);
  }
  int generic = 0;
  for (size_t from = 0; from <= filter.size();) {
    const size_t cut = std::min(filter.find('|', from), filter.size());
    const std::string id = filter.substr(from, cut - from);
    from = cut + 1;
    if (!BtlInfo::IsGenericKey(id)) continue;
    ++generic;
    EXPECT_TRUE(offered.count(id)) << id << " is offered by no city scene";
  }
  // Guards the loop itself: if the filter held no generic keys, the checks inside would pass
  // without testing anything.
  EXPECT_EQ(generic, 2);
}

// A place with a description shows it in the battle's situation tip: its common and rare
// finds and the enemies met there by name; a place without one shows nothing of it.
TEST_F(BtlInfoTest, APlacesDescriptionFillsTheSituationTipsTexts) {
  const std::string_view key = BtlInfo::MissionNameKeys().front();
  const std::string record = BtlInfo::LookupMissionName(key);
  // The first and the last bar bound the middle part, which is right only because a record has
  // exactly two. For "a|b|c" they stand at 1 and 3, so the middle is one character from index 2.
  const std::vector<std::string> parts = {record.substr(0, record.find('|')),
                                          record.substr(record.find('|') + 1, record.rfind('|') - record.find('|') - 1),
                                          record.substr(record.rfind('|') + 1)};
  auto info = BtlInfo::MakeBtlInfo(ctl, std::string(key), 9, Type::Normal);
  EXPECT_EQ(info->tipText1, std::string(BtlInfo::kTipCommonHead) + parts[1] + "\n");
  EXPECT_EQ(info->tipText2, std::string(BtlInfo::kTipRareHead) + parts[2] + "\n");
  const std::string first = parts[0].substr(0, parts[0].find(BtlInfo::kTipEnemySeparator));
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the tip begins with the heading and the first enemy's shown name.
  EXPECT_EQ(info->tipText3.rfind(std::string(BtlInfo::kTipEnemyHead) + PersonFactory::ShownName(first), 0), 0u)
      << info->tipText3;
  EXPECT_EQ(info->tipText3.find("tpl_"), std::string::npos) << info->tipText3;
  auto nowhere = BtlInfo::MakeBtlInfo(ctl, "无名之地", 10, Type::Normal);
  EXPECT_TRUE(nowhere->tipText1.empty() && nowhere->tipText2.empty() && nowhere->tipText3.empty());
}

TEST_F(BtlInfoTest, AnAssaultAlwaysPutsTheCaptainFirst) {
  // The recorder has to be alive before the battles start, since the count at the end covers both
  // of them.
  PostRecorder posts;
  for (int state : {0, 2}) {
    AddCity("襄阳", state);
    auto info = BtlInfo::MakeAndStartBattle(ctl, "襄阳", 7, Type::GongDa, "x");
    ASSERT_FALSE(info->placeUnits->empty());
    EXPECT_EQ(info->placeUnits->front(), BtlInfo::kCaptainKey);
    // The siege's leader is the captain, never a person made from no key.
    EXPECT_EQ(info->leaderKey, BtlInfo::kCaptainKey);
    // In state 2 the place has five occupants behind the captain, as many as the four picks and
    // one distinct pick of progress 0. In state 0 he stands alone.
    EXPECT_EQ(info->placeUnits->size(), state == 2 ? 6u : 1u);
    EXPECT_EQ(*info->groups[0], (Keys{kHero}));
    EXPECT_EQ(info->extraText, "x");
    EXPECT_FALSE(ctl->bigMap->IsShown());
  }
  EXPECT_EQ(posts.Count(MsgCenter::Type::Action_StartBattle), 2);
}

TEST_F(BtlInfoTest, BattleStartsBuildThePlayersGroupByKind) {
  player->followerIds = {"f1"};
  auto rescue = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::JiuYuan, "");
  // The follower f1 is left out of a rescue: the captain takes the field beside the hero instead.
  // The defenders then form the next group.
  EXPECT_EQ(*rescue->groups[0], (Keys{kHero, std::string(BtlInfo::kCaptainKey)}));
  EXPECT_EQ(rescue->groups[1]->size(), 5u);
  EXPECT_EQ(rescue->extraText, "0");

  auto duel = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::BiWu, "");
  EXPECT_EQ(*duel->groups[0], (Keys{kHero}));
  auto plain = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::Normal, "");
  EXPECT_EQ(*plain->groups[0], (Keys{kHero, "f1"}));
  auto alone = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::GMF, "");
  EXPECT_EQ(*alone->groups[0], (Keys{kHero}));

  auto wave = std::make_shared<BaoweiWave>();
  wave->sectName = "青城派";
  // The wave must be current before the defence starts, because the enemy group is made from its
  // sect's name. Starting the battle also marks the wave as announced, which the local pointer
  // lets the test see.
  WaveManager::GetWaveManager().currWave = wave;
  auto defence = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::Fangshou, "");
  EXPECT_EQ(*defence->groups[1], (Keys{SectMgr::DiscipleId("青城派")}));
  EXPECT_TRUE(wave->announced);
}

TEST_F(BtlInfoTest, ADeserterLeadsAGroupOfHisOwnAtHisPlace) {
  player->followerIds = {"f1", "f2"};
  // The text names the follower and the place, split by a bar. The first battle is fought
  // elsewhere and gets no second group; at the named place f2 leaves the hero's group and heads
  // the next one.
  player->deserterText = "f2|长安";
  auto elsewhere = BtlInfo::MakeAndStartBattle(ctl, "洛阳", 1, Type::Normal, "");
  EXPECT_EQ(elsewhere->groups.size(), 1u);

  auto info = BtlInfo::MakeAndStartBattle(ctl, "长安", 1, Type::Normal, "");
  ASSERT_EQ(info->groups.size(), 2u);
  EXPECT_EQ(*info->groups[0], (Keys{kHero, "f1"}));
  EXPECT_EQ(info->groups[1]->front(), "f2");
  EXPECT_EQ(info->groupLabels.at(1), BtlInfo::kOwnSectKey);
}

}  // namespace
}  // namespace game::test
