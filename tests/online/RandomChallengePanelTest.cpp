// The floor challenge: a floor's battle comes again from the challenge seed and the floor
// mod 100; the counts grow with the floor; offers and rerolls keep to their bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BtlUnit.h"
#include "core/GameCtlTestSupport.h"
#include "core/MoreSelectDlg.h"
#include "data/BWItem.h"
#include "data/ItemData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/FloorBattle.h"
#include "online/RandomChallengePanel.h"
#include "world/CtyInfo.h"
#include "world/CtyMgr.h"

namespace game::test {
namespace {

// Loads a whole game and works on the controller's own challenge panel. A test sets the seed base
// and the floor in the player's record, builds the floor through Floor, and reads both the
// returned BtlInfo and what the build left on the panel: the pattern index, the offers and the
// stat block. The controller's message listener is taken off in SetUp, so a built floor starts no
// battle; tests that need the routing put it back.
class RandomChallengePanelTest : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    // Set before LoadGame, so the flag is already there while the game starts.
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    RunFor(0.2);
    // A tip left over from the start is closed, so later checks of the tip see only what the test
    // caused.
    ctl->tipLayout->Close(true);
    // The posted battles are only recorded here.
    MsgCenter::GetInstance().RemoveListener(ctl->msgListener);
    panel = ctl->mjLayout.Get();
    ASSERT_NE(panel, nullptr);
  }
  PlayerData& Player() const { return *ctl->playerData; }
  // The record keeps the floor as text, so the number is converted here.
  void AtFloor(int f) const { Player().numTextB = std::to_string(f); }
  // A seed base whose floor f draws the kind.
  int BaseForKind(int kind, int f) const {
    // The seed is base + 4r², where r is the floor mod 100. Floor 7 gives base + 196, and so does
    // floor 107. This must match the way the panel seeds its generator, with the kind as the first
    // number drawn, or the base found here would give another kind.
    const uint32_t r = static_cast<uint32_t>(f % 100);
    // The loop has no upper end, so the kind must be one that the draw can give; the callers pass
    // 0 to 3.
    for (int base = 1;; ++base) {
      engine::Random rng(static_cast<uint32_t>(static_cast<uint32_t>(base) + 4u * r * r));
      if (rng.Next(0, 4) == kind) return base;
    }
  }
  // Building also overwrites the panel's offers and pattern index. A test that compares two floors
  // has to copy those before the second call.
  std::shared_ptr<BtlInfo> Floor(int f) {
    AtFloor(f);
    return panel->BuildFloorBattle();
  }
  // The ids keep their order, so comparing two of these lists also compares the order of the
  // items.
  static std::vector<std::string> Items(const BtlInfo& info) {
    std::vector<std::string> ids;
    for (const auto& item : info.spreadItems) ids.push_back(item->id);
    return ids;
  }

  GameCtl* ctl = nullptr;
  RandomChallengePanel* panel = nullptr;
};

TEST_F(RandomChallengePanelTest, AFloorIsBuiltAgainFromItsSeedAndFloorsAHundredApartShareKindPlaceAndPattern) {
  for (int kind = 0; kind < 4; ++kind) {
    Player().rollBase = BaseForKind(kind, 7);
    // A new recorder for each kind, so the count below covers just the two builds of this round.
    PostRecorder posts;
    const auto a = Floor(7);
    // Copied, as is the offer list below, because the second build writes the same fields again.
    const int patternA = panel->xtRdIndex;
    const auto offersA = panel->offerList;
    const auto b = Floor(7);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 2);
    EXPECT_EQ(a->kind, BtlInfo::Type::MHJT);
    EXPECT_EQ(a->challengeIndex, kind);
    EXPECT_EQ(b->challengeIndex, kind);
    EXPECT_EQ(a->placeName, b->placeName);
    ASSERT_TRUE(a->cityInfo);
    EXPECT_EQ(panel->xtRdIndex, patternA);
    auto namesA = a->randomPicks, namesB = b->randomPicks;
    std::sort(namesA.begin(), namesA.end());  // kind 2 shuffles with the engine's source
    std::sort(namesB.begin(), namesB.end());
    EXPECT_EQ(namesA, namesB);
    EXPECT_EQ(Items(*a), Items(*b));
    EXPECT_EQ(a->rivalText, b->rivalText);
    EXPECT_EQ(panel->offerList, offersA);
    EXPECT_EQ(offersA.size(), 9u);
    EXPECT_EQ(panel->OfferIndex(), 0);

    // 107 mod 100 is 7, so the seed is the same as for floor 7. The picks and items are not
    // compared here, since their number depends on the full floor.
    const auto c = Floor(107);
    EXPECT_EQ(c->challengeIndex, kind);
    EXPECT_EQ(c->placeName, a->placeName);
    EXPECT_EQ(panel->xtRdIndex, patternA);
  }
}

TEST_F(RandomChallengePanelTest, EnemyCountsGrowWithTheFloor) {
  // Each floor in the list below is 0 mod 100, so one base gives kind 0 for all of them.
  Player().rollBase = BaseForKind(0, 0);
  // Ten more enemies for each hundred floors up to 30: floor 200 has reached the limit, and floor
  // 900 has no more.
  for (auto [f, n] : {std::pair{0, 10}, {100, 20}, {200, 30}, {900, 30}}) {
    const auto info = Floor(f);
    EXPECT_EQ(info->challengeIndex, 0);
    EXPECT_EQ(info->randomPicks.size(), static_cast<size_t>(n)) << f;
    // The reward materials, then the floor's own resources.
    ASSERT_EQ(info->spreadItems.size(), 40u + FloorBattle::kResourcesPerFloor);
    // Index 39 is the last of the 40 reward materials, which carry no resource sign. The end of
    // the list must be a resource, so the two groups cannot have changed places.
    EXPECT_EQ(FloorBattle::SignOf(info->spreadItems[39]->id), FloorBattle::ResourceSign::None);
    EXPECT_NE(FloorBattle::SignOf(info->spreadItems.back()->id), FloorBattle::ResourceSign::None);
    ASSERT_EQ(info->groups.size(), 1u);
    EXPECT_EQ(info->groups[0]->size(), 1u);  // the hero alone
  }
  struct Case {
    int f, repeats, distinct;
  };
  // The remainders are 0, 49 and 20, so each case needs a base of its own. Floor 149 expects 11 +
  // 5 = 16 names and floor 220 expects 14 + 5 = 19, while the distinct part stays at 5.
  for (const Case c : {Case{0, 4, 1}, Case{149, 11, 5}, Case{220, 14, 5}}) {
    Player().rollBase = BaseForKind(2, c.f);
    const auto info = Floor(c.f);
    ASSERT_EQ(info->challengeIndex, 2);
    const auto& names = info->randomPicks;
    EXPECT_EQ(names.size(), static_cast<size_t>(c.repeats + c.distinct)) << c.f;
    // Counts the names found in the defender pool. With the total already checked, this also fixes
    // how many come from elsewhere: at floor 149, 16 names less 11 leaves 5.
    int fromTwo = 0;
    for (const auto& name : names)
      fromTwo += std::count(BtlInfo::kDefenderPool.begin(), BtlInfo::kDefenderPool.end(), name) > 0 ? 1 : 0;
    EXPECT_EQ(fromTwo, c.repeats) << c.f;
  }
}

TEST_F(RandomChallengePanelTest, OfferValuesByGroupAndTheLastOffersRange) {
  // For keys 0, 4, 12 and 13 the drawn number is replaced by 2. For keys 5 and 11 it is kept as
  // drawn.
  EXPECT_EQ(RandomChallengePanel::OfferValue(0, 19), 2);
  EXPECT_EQ(RandomChallengePanel::OfferValue(4, 19), 2);
  EXPECT_EQ(RandomChallengePanel::OfferValue(12, 23), 2);
  EXPECT_EQ(RandomChallengePanel::OfferValue(13, 23), 2);
  EXPECT_EQ(RandomChallengePanel::OfferValue(5, 23), 23);
  EXPECT_EQ(RandomChallengePanel::OfferValue(11, 43), 43);
  int seen = 0;
  for (int base = 1; base < 200; ++base) {
    Player().rollBase = base;
    Floor(3);
    const std::string& last = panel->offerList.back();
    // An offer reads key_value_text. For "atk_15_x" the key is "atk"; stoi then starts at "15_x"
    // and stops at the underscore, giving 15.
    const std::string key = last.substr(0, last.find('_'));
    const auto at = std::find(RandomChallengePanel::kOfferKeys.begin(), RandomChallengePanel::kOfferKeys.end(), key);
    const int keyIndex = static_cast<int>(at - RandomChallengePanel::kOfferKeys.begin());
    // Only keys 5 to 11 keep their drawn value, so the range is checked for them alone.
    if (keyIndex < 5 || keyIndex > 11) continue;
    const int value = std::stoi(last.substr(key.size() + 1));
    EXPECT_GE(value, 15);
    EXPECT_LE(value, 43);
    ++seen;
  }
  // Without this the test would pass even if no seed ever drew a key of that group.
  EXPECT_GT(seen, 20);
}

TEST_F(RandomChallengePanelTest, FloorStatsOfPatternFiveAtFloorNineteen) {
  AtFloor(19);
  // The pattern is set by hand, without building a floor, so the expected numbers depend only on
  // pattern 5 and floor 19.
  panel->xtRdIndex = 5;
  const auto block = panel->BuildFloorStats();
  EXPECT_EQ(block->maxHp, 18);
  EXPECT_EQ(block->nl, 22);
  EXPECT_EQ(block->dao, 102);
  EXPECT_EQ(block->bs, 48);
  // The same floor with another pattern gives no maxHp, so that stat comes from the pattern and
  // not from the floor alone.
  panel->xtRdIndex = 6;
  EXPECT_EQ(panel->BuildFloorStats()->maxHp, 0);
}

TEST_F(RandomChallengePanelTest, LeavingAFloorShowsTheNextAndRerollsKeepToTheirBounds) {
  AtFloor(4);
  panel->ShowNextFloor();
  EXPECT_TRUE(panel->IsShown());
  // Leaving floor 4 stores 5, and the title says 6, because the stored number counts from zero.
  EXPECT_EQ(Player().GetNumberText78(), 5);
  EXPECT_EQ(panel->title->text, "秘境第6层");

  panel->statBlock = BWItem::CreateWithGrade(1);
  panel->statBlock->dzCount = 1;
  Floor(5);
  // One short of the price of 50. The reroll must leave the offer and the amount as they are and
  // say why in the tip.
  Player().numTextA = "49";
  panel->OfferBuff();
  ASSERT_TRUE(ctl->sltLayout->GetObject()->ActiveSelf());
  panel->OnBuffChoice(0);
  EXPECT_EQ(panel->OfferIndex(), 0);
  EXPECT_EQ(Player().GetNumberText77(), 49);
  EXPECT_NE(ctl->tipLayout->ContentText().find("不足50"), std::string::npos);
  EXPECT_FALSE(ctl->sltLayout->canCancel);
  ctl->tipLayout->Close(true);

  // Eight rerolls at 50 each take 400 of the 500 and move the offer index from 0 to 8, the last of
  // the nine offers.
  Player().numTextA = "500";
  for (int i = 1; i <= 8; ++i) panel->OnBuffChoice(0);
  EXPECT_EQ(panel->OfferIndex(), 8);
  EXPECT_EQ(Player().GetNumberText77(), 100);
  ctl->tipLayout->Close(true);
  // The 100 left would pay for this reroll, so it is the end of the offers that refuses it, and
  // nothing is taken.
  panel->OnBuffChoice(0);  // past the ninth
  EXPECT_EQ(panel->OfferIndex(), 8);
  EXPECT_EQ(Player().GetNumberText77(), 100);
  EXPECT_NE(ctl->tipLayout->ContentText().find("已无可更换"), std::string::npos);
}

// The first call only asks; the battle is posted when the player answers yes, and then exactly
// once.
TEST_F(RandomChallengePanelTest, WithoutForgesTheStartAsksFirst) {
  PostRecorder posts;
  panel->StartFloor();
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 0);
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  ctl->tipLayout->btnY->Click();
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
}

// The offer accepted after a floor is posted as MHJT_XT, which the controller's routing hands
// to the panel and the panel to the record; the next floor's battle takes it as its buff,
// once.
TEST_F(RandomChallengePanelTest, AnAcceptedOfferReachesTheRecordAndIsTheNextFloorsBuffOnce) {
  // Accepting an offer travels as a message, so the listener that SetUp removed has to be back
  // before the choice is made.
  MsgCenter::GetInstance().AddListener(ctl->msgListener);
  Floor(3);
  ASSERT_TRUE(panel->statBlock);
  EXPECT_GT(panel->statBlock->dzCount, 0);
  // Choice 1 accepts the offer shown, while choice 0 rerolls. No reroll came before, so the
  // accepted offer is the one at index 0.
  panel->OnBuffChoice(0 + 1);
  EXPECT_EQ(Player().mhjtXtValue, 1);
  // Copied before the next floor is built, because that build draws new offers into the same list.
  const std::string offer = panel->offerList[0];
  const auto next = Floor(4);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->floorBuff, offer);
  EXPECT_EQ(next->floorStats, panel->statBlock);
  // Building the floor uses the acceptance up. That is why floor 5 below comes without a buff.
  EXPECT_EQ(Player().mhjtXtValue, 0);
  // With the listener attached, the posted floor is fought, so its battle is ended before another
  // floor is built.
  ctl->btlCtl->EndBattle(BtlCtl::EndReport::None);
  RunFor(0.5);
  EXPECT_EQ(Floor(5)->floorBuff, "");
}

// An offer accepted before the game is quit is still the next floor's buff after a new
// start, although the floor's offers are drawn anew.
TEST_F(RandomChallengePanelTest, AnOfferAcceptedBeforeARestartIsTheNextFloorsBuffAfterIt) {
  MsgCenter::GetInstance().AddListener(ctl->msgListener);
  Floor(3);
  panel->OnBuffChoice(1);
  // Held by value, since the panel and its list belong to the run that ends at the restart.
  const std::string offer = panel->offerList[0];
  // The acceptance has to be in the stored save before the restart; the new run knows only what it
  // loads.
  SaveFile::GetInstanceSave().SaveGame(false);
  Restart();
  // ctl and panel still point into the run before the restart, so both are fetched again before
  // use.
  ctl = LoadGame();
  ASSERT_NE(ctl, nullptr);
  RunFor(0.2);
  // Taken off again as in SetUp, so that building floor 4 starts no battle.
  MsgCenter::GetInstance().RemoveListener(ctl->msgListener);
  panel = ctl->mjLayout.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Player().mhjtXtValue, 1);
  const auto next = Floor(4);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->floorBuff, offer);
  EXPECT_EQ(Player().mhjtXtValue, 0);
}

// A floor is fought at no map city, though it borrows a city's name: its end leaves the
// map's city records as they were.
TEST_F(RandomChallengePanelTest, AFloorsBattleLeavesTheMapsCityRecordsAlone) {
  // A seed whose floor borrows the name of an ordinary city (one that keeps its counts).
  for (int base = 1; base < 500; ++base) {
    // The break leaves the matching base in the record, and the floor built after the loop uses
    // it. The listener is still off, so the search can build many floors without a fight. If no
    // base fits, the assertion after the loop fails.
    Player().rollBase = base;
    const auto drawn = Floor(7);
    if (drawn && CtyMgr::IsSpecialCity(drawn->placeName)) break;
  }
  MsgCenter::GetInstance().AddListener(ctl->msgListener);
  const auto info = Floor(7);
  ASSERT_TRUE(info && CtyMgr::IsSpecialCity(info->placeName));
  RunFor(0.5);
  BtlCtl& battle = *ctl->btlCtl;
  ASSERT_TRUE(battle.GetObject()->ActiveSelf());
  ASSERT_TRUE(battle.ctyInfo);
  // Read while the battle is running, so the comparison covers only what ending it does.
  const int resources = battle.ctyInfo->GetCityResourceCount();
  const int guards = battle.ctyInfo->GetCityGuardCount();
  battle.EndBattle(BtlCtl::EndReport::None);
  EXPECT_EQ(battle.ctyInfo->GetCityResourceCount(), resources);
  EXPECT_EQ(battle.ctyInfo->GetCityGuardCount(), guards);
}

TEST_F(RandomChallengePanelTest, ABuffGivesItsStatAtTheStartAndHoldsItThroughTheDecay) {
  struct Case {
    std::string buff;
    int UnitData::*field;
    int given;  // by the buff on a unit of base 200 (attack) or 100 (defence)
  };
  // The bases make the percentages easy to follow: atkP_3 on 200 attack gives 6, and defP_2 on 100
  // defence gives 2. atk_15 is a flat 15, whatever the base.
  auto hero = std::make_shared<UnitData>();
  hero->atkPoints = 200;
  hero->defPoints = 100;
  for (const Case& c : {Case{"atk_15_x", &UnitData::atkBuff, 15}, Case{"atkP_3_x", &UnitData::atkBuff, 6},
                        Case{"defP_2_x", &UnitData::defBuff, 2}, Case{"crt_20_x", &UnitData::critBuff, 20},
                        Case{"pieP_4_x", &UnitData::pierceRateBuff, 4}}) {
    hero->ResetBattleState(true);
    ASSERT_TRUE(FloorBattle::ApplyBuff(c.buff, *hero, true)) << c.buff;
    EXPECT_EQ((*hero).*c.field, c.given) << c.buff;
    hero->DecayBuffs();
    // Applied again after the decay, with false for a later round. The stat must stand at the
    // given value: not lowered by the decay, and not doubled by the second application.
    FloorBattle::ApplyBuff(c.buff, *hero, false);
    EXPECT_EQ((*hero).*c.field, c.given) << c.buff;
  }
  // In turn: empty, no value part, an empty value, an unknown stat, a value of zero, and a value
  // that is no number. Each must be refused with false, not with an exception.
  for (std::string_view bad : {"", "atk", "atk__x", "run_5_x", "atk_0_x", "atk_x_y"})
    EXPECT_FALSE(FloorBattle::ApplyBuff(bad, *hero, true)) << bad;
}

// A floor entered through the game: its battle fields the enemies of its kind, each with the
// floor's stat block as its treasure, and the hero fights with the accepted buff.
TEST_F(RandomChallengePanelTest, AFloorsBattleFieldsItsKindsEnemiesWithTheFloorsStatsAndTheHeroWithTheBuff) {
  MsgCenter::GetInstance().AddListener(ctl->msgListener);
  for (int kind : {0, 1, 2}) {
    Player().rollBase = BaseForKind(kind, 7);
    // Stands in for an accepted offer without going through the choice. Both fields must be set
    // before the floor is built, because the build reads the offer and clears the flag.
    panel->offerList = {"atk_15_攻击增加"};
    Player().mhjtXtValue = 1;
    const auto info = Floor(7);
    ASSERT_TRUE(info && info->floorStats);
    RunFor(0.5);
    BtlCtl& battle = *ctl->btlCtl;
    ASSERT_TRUE(battle.GetObject()->ActiveSelf()) << kind;
    int enemies = 0;
    for (const auto& ref : battle.allUnits) {
      BtlUnit* u = ref.Get();
      // A reference in the list may have lost its unit, and the hero is in the list too; neither
      // counts as an enemy.
      if (u == nullptr || u->GetUnitRecord() == battle.PlayerRecord()) continue;
      // Compares pointers: the enemies carry the floor's own stat block, not a copy with equal
      // numbers.
      if (u->GetUnitData()->baoWu == info->floorStats) ++enemies;
    }
    EXPECT_GT(enemies, 0) << "kind " << kind;
    EXPECT_GE(battle.PlayerRecord()->atkBuff, 15) << "kind " << kind;
    // The battle is ended and given time to close, so the next kind starts with none running.
    battle.EndBattle(BtlCtl::EndReport::None);
    RunFor(0.5);
  }
}

}  // namespace
}  // namespace game::test
