/*
 * Sets two units against each other, gives one of them inner arts with hand-picked hook values,
 * and checks what a hit, an HP change or a new turn does to HP, stats, effects and resources. A
 * test puts its arts on a unit, fixes round, HP or position, then strikes with Hit and compares
 * the returned damage and the records afterwards. Some arts remember the hits of a turn, so the
 * order of hits matters and StartArts marks where the next turn begins. Rounds are set directly on
 * ctl rather than played out. The resource tests add a GameCtl whose player record is tied to one
 * unit.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "skills/TJSkillReactA.h"
#include "skills/TJSkillReactB.h"
#include "skills/TJSkillReactC.h"
#include "skills/TJSkillReactD.h"
#include "skills/TJSkillReactE.h"
#include "skills/TJSkillReactF.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "support/BattleTestSupport.h"
#include "support/SceneHeld.h"

namespace game::test {
namespace {

using T = BufferHandle::Type;

// Adds nothing to its base, but gives these tests their own suite name and serves as the base of
// the parameterised and resource fixtures below.
class InnerArtReactionTest : public SureBlowBattleTest {
 protected:
};

// ---- Defence ----

TEST_F(InnerArtReactionTest, QqhtsCutsEachHitOfATurnMoreUpToItsLimit) {
  // Hook 1 is the percentage added to the cut by each earlier hit of the turn and hook 2 its
  // limit: 0, 10, 20, 30, then 30 again instead of 40.
  auto art = MakeArt<TJSkillReactA>(TJEnum::SXF_QQHTS, {{1, 10}, {2, 30}});
  // The five hits add up to 4100, so the holder needs far more HP than the 1000 a unit has by
  // default.
  BtlUnit* d = AddUnit("d", sideA, Stats{100000}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  const int expected[] = {1000, 900, 800, 700, 700};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Hit(x, d, 1000), expected[i]) << "hit " << i + 1;
  StartArts(d);  // a new turn starts uncut again
  EXPECT_EQ(Hit(x, d, 1000), 1000);
}

TEST_F(InnerArtReactionTest, TwoIncomingCutsEachStartFromTheAmountAndTheSmallerWins) {
  auto a = MakeArt<TJSkillReactA>(TJEnum::SXF_LHQT, {{1, 50}});  // x 0.5 at full HP
  auto b = MakeArt<TJSkillReactA>(TJEnum::SXF_LHQT, {{1, 20}});  // x 0.8 at full HP
  // The weaker cut comes first in the list, so an art that simply won by being first would give
  // 800.
  BtlUnit* d = AddUnit("d", sideA, Stats{100000}, {b, a});
  BtlUnit* x = AddUnit("x", sideB);
  EXPECT_EQ(Hit(x, d, 1000), 500);  // chained it would be 400
}

TEST_F(InnerArtReactionTest, YlxCutsAtMostHalfByDistanceAndBaoLieReflectsInFull) {
  // Hook 1 at 100 and a distance of 5000 push the cut well past its cap, so the result shows the
  // cap and not the distance formula.
  auto ylx = MakeArt<TJSkillReactA>(TJEnum::SXF_YLX, {{1, 100}, {2, 0}});
  BtlUnit* d = AddUnit("d", sideA, Stats{100000}, {ylx});
  BtlUnit* far = AddUnit("far", sideB);
  far->startPos = {5000.0f, 0.0f};
  EXPECT_EQ(Hit(far, d, 1000), 500);

  auto baoLie = MakeArt<TJSkillReactA>(TJEnum::SXF_BaoLie, {{1, 50}});  // reflects 50 of stat 1 100
  BtlUnit* e = AddUnit("e", sideA, {}, {baoLie});
  BtlUnit* x = AddUnit("x", sideB);
  Rec(x).defPoints = 0;  // a reflection meets the defence it strikes, none here
  // The blow of 30 is absorbed entirely, yet x loses the full 50 of the reflection, not just the
  // 30 it dealt.
  EXPECT_EQ(Hit(x, e, 30), 0);
  EXPECT_EQ(Hp(e), 1000);
  EXPECT_EQ(Hp(x), 950);
}

TEST_F(InnerArtReactionTest, EvadingArtsReplaceTheStandardTest) {
  // Both arts evade by their own tests; either miss evades and both then answer.
  auto m1 = MakeArt<TJSkillReactB>(TJEnum::SXF_MDZ, {{4, 0}, {6, 2}});
  auto m2 = MakeArt<TJSkillReactB>(TJEnum::SXF_MDZ, {{4, 100}, {6, 3}});
  BtlUnit* d = AddUnit("d", sideA, {}, {m1, m2});
  BtlUnit* x = AddUnit("x", sideB);
  Rec(x).accuracy = 0;  // the evasion is what is measured
  EXPECT_EQ(Hit(x, d, 100), 0);
  // Hook 6 of both arts adds up, 2 + 3; a single answer would leave 2 or 3 stacks.
  EXPECT_EQ(Eff(x, T::du).stacks, 5);               // both answered the evasion
  EXPECT_TRUE(FloatedText(x, BtlUnit::kMissText));  // the miss shows over the attacker

  // A first art that lets the hit through and a second of another class: no further test.
  auto yw = MakeArt<TJSkillReactB>(TJEnum::SXF_YW, {{1, 0}, {6, 0}});
  auto plain = MakeArt<TJSkill>(TJEnum::SXF_CXDF, {});
  BtlUnit* e = AddUnit("e", sideA, {}, {yw, plain});
  Rec(x).accuracy = 50;
  Rec(e).evasion = 0;
  // A copy of the shared generator, taken right before the hit so that both start from the same
  // state. Drawing from the copy does not advance the shared one, so anything that draws between
  // this line and Hit would break the comparison.
  engine::Random oneDraw = Utils::SharedRandom();
  oneDraw.Next(0, 100);  // the critical roll
  oneDraw.Next(0, 100);  // the one hit test
  // The outcome is ignored on purpose of the check: with accuracy 50 the hit may land or miss, and
  // only the number of draws counts.
  Hit(x, e, 100);
  // Both generators agree on the next value only if the hit drew exactly twice. The wide range
  // makes a match by chance very unlikely.
  EXPECT_EQ(PeekDraw(), oneDraw.Next(0, 1000000)) << "exactly one hit test after the critical roll";
  Rec(x).accuracy = 100;
  // A Continue attack carries no evasion bonus of the art.
  EXPECT_EQ(Hit(x, d, 100, AttackType::Continue), 100);
}

TEST_F(InnerArtReactionTest, HxzWithoutAPeriodNeverHeals) {
  // Hook 7 is the period, and with 0 no round qualifies. Four hits of 100 therefore leave 1000 -
  // 400 = 600, with none of the 50 from hook 6 coming back.
  auto art = MakeArt<TJSkillReactC>(TJEnum::SXF_HXZ, {{6, 50}, {7, 0}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  for (int round = 1; round <= 4; ++round) {
    ctl->round = round;
    Hit(x, d, 100);
  }
  EXPECT_EQ(Hp(d), 600);
}

TEST_F(InnerArtReactionTest, QyqgStoresWhatItTakes) {
  auto art = MakeArt<TJSkillReactC>(TJEnum::SXF_QYGQ, {});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  Hit(x, d, 120);
  Hit(x, d, 80);
  // 120 + 80: the amounts accumulate, and a later hit does not replace an earlier one.
  EXPECT_EQ(art->GetStoredAmount(), 200);
}

TEST_F(InnerArtReactionTest, CatalogueArtsReactInBattle) {
  // Uses the factory's own hooks instead of hand-set ones. At level 5 they are 5 + 3 = 8 and 2 * 5
  // + 40 = 50, so the second hit is cut only slightly, and the test asks just that it be lower.
  std::shared_ptr<Skill> art = SkillFactory::BuildSkill(TJEnum::SXF_QQHTS, 5, 0);
  // The identity must yield the reacting class; a plain skill with the same hooks would not answer
  // hits this way.
  ASSERT_NE(std::dynamic_pointer_cast<TJSkillReactA>(art), nullptr);
  BtlUnit* d = AddUnit("d", sideA, Stats{100000}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  ASSERT_EQ(d->mTJSkill1, art);
  EXPECT_EQ(Hit(x, d, 1000), 1000);
  EXPECT_LT(Hit(x, d, 1000), 1000);
}

// ---- Attack ----

TEST_F(InnerArtReactionTest, SiLieAddsTheTargetsMissingHpAndHealsAfterAShortHit) {
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_SiLie, {{1, 50}, {2, 10}});
  BtlUnit* a = AddUnit("a", sideA, {}, {art});
  BtlUnit* y = AddUnit("y", sideB);
  Rec(y).hp = 600;
  Rec(a).hp = 500;
  EXPECT_EQ(Hit(a, y, 100), 300);  // 100 + half of 400 missing
  // Hook 2 returns 10 % of the 300 actually dealt, not of the base 100, which would give 510. The
  // Far hit below heals nothing.
  EXPECT_EQ(Hp(a), 530);
  Hit(a, y, 100, AttackType::Far);
  EXPECT_EQ(Hp(a), 530);
}

TEST_F(InnerArtReactionTest, YeXingStrikesHarderOnOddRoundsAndShrugsOffOnEvenOnes) {
  // Hook 6 is multiplied by the round number: in round 3 the holder deals 100 + 3 * 10, and in
  // round 4 it takes 100 - 4 * 10.
  auto art = MakeArt<TJSkillReactE>(TJEnum::SXF_YeXing, {{6, 10}});
  BtlUnit* n = AddUnit("n", sideA, Stats{100000}, {art});
  BtlUnit* o = AddUnit("o", sideB, Stats{100000});
  ctl->round = 3;
  EXPECT_EQ(Hit(n, o, 100), 130);
  EXPECT_EQ(Hit(o, n, 100), 100);
  ctl->round = 4;
  EXPECT_EQ(Hit(n, o, 100), 100);
  EXPECT_EQ(Hit(o, n, 100), 60);
  // 30 - 40 stops at 0 and does not become a heal.
  EXPECT_EQ(Hit(o, n, 30), 0);
}

TEST_F(InnerArtReactionTest, LhsqOnAnOddRoundLeavesTheHolderWhereItWas) {
  auto art = MakeArt<TJSkillReactE>(TJEnum::SXF_LHSQ, {{1, 1000}, {4, 100}, {6, 2}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  // Starts below the maximum of 1000, so a heal larger than the 200 lost would show up instead of
  // being hidden by the HP cap.
  Rec(d).hp = 700;
  ctl->round = 1;
  Hit(x, d, 200);
  EXPECT_EQ(Hp(d), 700);
  ctl->round = 2;
  Hit(x, d, 200);
  EXPECT_EQ(Hp(d), 500);
  EXPECT_EQ(Rec(d).atkBuff, 10);
}

TEST_F(InnerArtReactionTest, ZyhtRaisesDefenceByTheDigitsOfTheHit) {
  auto art = MakeArt<TJSkillReactF>(TJEnum::SXF_ZYHT, {{1, 10}, {2, 50}, {4, 100}, {6, 2}});
  BtlUnit* d = AddUnit("d", sideA, Stats{10000}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  Hit(x, d, 1234);
  // The digits of 1234 add up to 10, times hook 6 of 2 makes 20. They are read from the full hit:
  // the halved 617 would give 14 * 2 = 28.
  EXPECT_EQ(Rec(d).GetStat2(), 100 + 20);
  EXPECT_EQ(Hp(d), 10000 - 617);
}

TEST_F(InnerArtReactionTest, TwoHpChangeArtsEachStartFromTheChangeAndTheLessDamagingWins) {
  auto lhlj = MakeArt<TJSkillReactF>(TJEnum::SXF_LHLJ, {{1, 100}, {5, 100}});        // + stat 4 (100)
  auto xfnsj = MakeArt<TJSkillReactF>(TJEnum::SXF_XFNSJ, {{1, 1}, {2, 0}, {3, 0}});  // + 5 (half of 1 %)
  BtlUnit* d = AddUnit("d", sideA, {}, {xfnsj, lhlj});
  // Worked out separately, the arts turn -300 into -295 and -200, and -200 is kept; chaining both
  // would leave 805. A negative amount is a loss.
  d->TakeDamage(-300, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(d), 800);
  // -50 + 100 would be a gain of 50, so the change is held at 0.
  d->TakeDamage(-50, nullptr, nullptr, false, DamageType::Normal, false, false);
  EXPECT_EQ(Hp(d), 800) << "never turned into a heal";
}

// One attacker art and the damage it should produce in the shared scene below. The hooks sit in a
// vector because the row must own them until its test runs; a stored initializer_list would
// dangle.
struct OutgoingRow {
  const char* name;
  TJEnum identity;
  std::vector<std::pair<int, int>> hooks;
  AttackType type;
  int expected;
  bool humanTarget = false;  // the art reads the target's sex
};
class InnerArtOutgoingTest : public InnerArtReactionTest, public ::testing::WithParamInterface<OutgoingRow> {};

TEST_P(InnerArtOutgoingTest, AttackerArtsChangeTheOutgoingAmount) {
  const OutgoingRow& row = GetParam();
  // Every row shares this scene: round 3, attacker at 600 of 1000 HP, target 300 away with 7
  // stacks of xuan. Changing one of these values shifts the expected numbers of the rows that
  // depend on it.
  ctl->round = 3;
  auto art = MakeArt<TJSkillReactD>(row.identity, row.hooks);
  BtlUnit* a = AddUnit("a", sideA, {}, {art});
  BtlUnit* y = AddUnit("y", sideB, Stats{100000});
  Rec(a).hp = 600;
  y->startPos = {300.0f, 0.0f};
  Eff(y, BufferHandle::Type::xuan).Apply(7, false);
  EXPECT_EQ(row.humanTarget ? HitHuman(a, y, 100, row.type) : Hit(a, y, 100, row.type), row.expected) << row.name;
}
// HYXF and KuangBao add 50 % of the attacker's 400 missing HP, which is 200, but HYXF does not at
// Far. ShiXue adds 3 rounds * 10, CJGJ 10 % of the distance of 300, and YYMS takes 20 % off.
INSTANTIATE_TEST_SUITE_P(
    Arts, InnerArtOutgoingTest,
    ::testing::Values(OutgoingRow{"HYXF short", TJEnum::SXF_HYXF, {{1, 50}}, AttackType::Short, 100 + 200},
                      OutgoingRow{"HYXF far", TJEnum::SXF_HYXF, {{1, 50}}, AttackType::Far, 100},
                      OutgoingRow{"KuangBao far", TJEnum::SXF_KuangBao, {{1, 50}}, AttackType::Far, 100 + 200},
                      OutgoingRow{"YYMS same sex", TJEnum::SXF_YYMS, {{1, 50}, {2, 20}}, AttackType::Short, 80, true},
                      OutgoingRow{"KSTS two thirds of xuan", TJEnum::SXF_KSTS, {{1, 100}}, AttackType::Short, 300},
                      OutgoingRow{"ShiXue round 3", TJEnum::SXF_ShiXue, {{6, 10}}, AttackType::Far, 130},
                      OutgoingRow{"CJGJ 300 away", TJEnum::SXF_CJGJ, {{1, 10}}, AttackType::Far, 130}));

TEST_F(InnerArtReactionTest, YymsStrikesTheOtherSexHarderAndBeastsAsTheyAre) {
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_YYMS, {{1, 50}, {2, 20}});
  BtlUnit* a = AddUnit("a", sideA, {}, {art});
  BtlUnit* y = AddUnit("y", sideB, Stats{100000});
  Rec(y).sex = 1;
  EXPECT_EQ(HitHuman(a, y, 100), 150);
  // The sex stays 1, so the unit type alone removes the bonus.
  Rec(y).unitType = UnitType::Animal;
  EXPECT_EQ(Hit(a, y, 100), 100);
}

TEST_F(InnerArtReactionTest, WjzyWeakensWithEveryHitOfATurn) {
  // Hook 1 takes 50 points off the rate with each hit of the turn: 100 %, 50 %, then 0. The rate
  // scales both the stat 3 gain (hook 6) and the HP drained (hook 7).
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_WJZY, {{1, 50}, {6, 10}, {7, 100}});
  BtlUnit* a = AddUnit("a", sideA, {}, {art});
  BtlUnit* y = AddUnit("y", sideB, Stats{100000});
  // Low enough that the 151 HP gained over three hits never reaches the maximum.
  Rec(a).hp = 100;
  const int hp0 = Hp(y);
  Hit(a, y, 10);
  EXPECT_EQ(Rec(a).GetStat3(), 110);
  EXPECT_EQ(Hp(a), 200);
  Hit(a, y, 10);
  EXPECT_EQ(Rec(a).GetStat3(), 115);
  EXPECT_EQ(Hp(a), 250);
  Hit(a, y, 10);  // nothing left of the rate but the least of 1
  EXPECT_EQ(Rec(a).GetStat3(), 116);
  EXPECT_EQ(Hp(a), 251);
  // Three blows of 10, plus the same 151 HP that the attacker gained.
  EXPECT_EQ(hp0 - Hp(y), 30 + 100 + 50 + 1);
  StartArts(a);
  Hit(a, y, 10);
  // Back to the full rate: 116 + 10.
  EXPECT_EQ(Rec(a).GetStat3(), 126);
}

TEST_F(InnerArtReactionTest, HxzHealsOnTheRoundsOfItsPeriod) {
  auto art = MakeArt<TJSkillReactC>(TJEnum::SXF_HXZ, {{6, 30}, {7, 2}});
  BtlUnit* d = AddUnit("d", sideA, {}, {art});
  BtlUnit* x = AddUnit("x", sideB);
  for (int round = 1; round <= 4; ++round) {
    ctl->round = round;
    Hit(x, d, 100);
  }
  // A period of 2 gives two heals of 30 over four rounds, so 60 in all and not 120.
  EXPECT_EQ(Hp(d), 1000 - 400 + 60);
}

// ---- The player's resources ----

class ResourceTheftTest : public InnerArtReactionTest {
 protected:
  void SetUp() override {
    InnerArtReactionTest::SetUp();
    game = SceneHeld<GameCtl>::Make("GameCtl");
    game->playerData = std::make_shared<PlayerData>();
    // A raw view of the record that game owns; do not use it once game has been reset.
    player = game->playerData.get();
    player->gameCtl = game.get();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, so the game goes while the battle beneath it still
    // stands.
    game.reset();
    InnerArtReactionTest::TearDown();
  }
  // A hero unit of the player's record.
  BtlUnit* AddHero() {
    BtlUnit* hero = AddUnit("hero", sideB);
    // This link is what makes the unit the hero. Without it the unit counts as anyone else and
    // loses no resources.
    player->hero = hero->GetUnitRecord();
    return hero;
  }
  SceneHeld<GameCtl> game;
  PlayerData* player = nullptr;
};

TEST_F(ResourceTheftTest, TnsTakesAtMostWhatTheHeroHolds) {
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_TNS, {{4, 100}, {6, 20}, {7, 20}});
  BtlUnit* thief = AddUnit("thief", sideA, {}, {art});
  BtlUnit* hero = AddHero();
  struct Row {
    int held;
    int left;
    const char* shown;
  };
  TaskDefs& tasks = TaskDefs::GetTaskDefs();
  tasks.EnsureTaskList();
  // Reads progress as a running count, so the test compares differences and does not care what was
  // counted earlier. A missing row reads -1 both times, a difference of 0, which fails the rows
  // where something is taken.
  auto spent = [&] {
    auto row = tasks.FindRow(PlayerData::kSpendYlTaskKey);
    return row ? row->progress : -1;
  };
  // The theft asks for 20: 5 held gives 5, 100 held gives 20, and 0 held gives nothing and shows
  // no text.
  for (Row row : {Row{5, 0, "夺银5"}, Row{100, 80, "夺银20"}, Row{0, 0, nullptr}}) {
    player->resYl = row.held;
    const int spentBefore = spent();
    // Without clearing, the 20 shown for the second row would still float over the hero and fail
    // the EXPECT_FALSE of the third.
    if (auto* jt = hero->GetObject()->GetComponent<JumpText>()) jt->Clear();
    Hit(thief, hero, 10);
    EXPECT_EQ(player->resYl, row.left) << row.held;
    EXPECT_EQ(spent() - spentBefore, row.held - row.left) << "spending counts what was taken";
    if (row.shown != nullptr) {
      EXPECT_TRUE(FloatedText(hero, row.shown)) << row.held;
    } else {
      EXPECT_FALSE(FloatedText(hero, "夺银20"));
    }
  }
  // Anyone else only sees the text.
  BtlUnit* other = AddUnit("other", sideB);
  player->resYl = 50;
  Hit(thief, other, 10);
  EXPECT_EQ(player->resYl, 50);
  EXPECT_TRUE(FloatedText(other, "夺银20"));
}

TEST_F(ResourceTheftTest, TtzTakesAtMostWhatTheHeroHoldsOfEitherResource) {
  auto art = MakeArt<TJSkillReactD>(TJEnum::SXF_TTZ, {{4, 100}, {6, 20}, {7, 20}});
  BtlUnit* thief = AddUnit("thief", sideA, {}, {art});
  BtlUnit* hero = AddHero();
  // Both resources are refilled on each pass and either may be the one taken, so the checks do not
  // depend on which.
  for (int i = 0; i < 6; ++i) {
    player->resSw = 7;
    player->resYc = 7;
    Hit(thief, hero, 10);
    EXPECT_GE(player->resSw, 0);
    EXPECT_GE(player->resYc, 0);
    // Asking 20 of a holding of 7 without a limit would leave -13 and a sum of -6.
    EXPECT_EQ(player->resSw + player->resYc, 7) << "one of the two emptied, never below 0";
  }
}

}  // namespace
}  // namespace game::test
