/*
 * Drives single attacks through the weapon behaviours and checks how often they strike, whom they
 * reach and what state they leave behind. Most tests place units on two sides, start an attack
 * with Begin and let Run tick the unit's current action until the unit drops it. A move's identity
 * and its numbered hooks decide the repeats and special effects. Round, stats and positions are
 * set up first, because starting an attack already settles the skill, its repeat count and, for
 * shooters, the projectile. One fixture uses the full battle scene instead, as it needs map
 * points, tasks and messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleSceneSupport.h"
#include "battle/AqAttackBehaviour.h"
#include "battle/DaoAttackBehaviour.h"
#include "battle/HuWanAttackBehaviour.h"
#include "battle/JianAttackBehaviour.h"
#include "battle/NormalAttackBehaviour.h"
#include "battle/NuAttackBehaviour.h"
#include "battle/QiangAttackBehaviour.h"
#include "battle/SkillCastAction.h"
#include "battle/UnitAttackBehaviour.h"
#include "core/GameCtl.h"
#include "data/EquipItem.h"
#include "data/PlayerData.h"
#include "data/UnitType.h"
#include "engine/Resources.h"
#include "story/Task.h"
#include "support/BattleTestSupport.h"

namespace game::test {
namespace {

class UnitAttackBehaviourTest : public BattleTest {
 protected:
  // Each hook is an id and its value. Hook 11 usually carries the further strikes after the first,
  // so {11, 2} makes three strikes in all. The weapon kind given here belongs to the move and may
  // differ from that of the weapon in hand.
  static std::shared_ptr<Skill> Move(TJEnum identity, SkillEnum kind, const std::vector<std::pair<int, int>>& hooks) {
    auto move = MakeArt<Skill>(identity, hooks, SkillClassType::ZS);
    move->SetWeaponKind(kind);
    return move;
  }
  // Blows that always land and are never blocked: accuracy far above any dodge, beasts.
  static void SureHits(BtlUnit* attacker, std::initializer_list<BtlUnit*> targets) {
    Rec(attacker).accuracy = 100000;
    for (BtlUnit* t : targets) Rec(t).SetUnitType(UnitType::Animal);
  }
  static std::shared_ptr<EquipItem> Weapon(SkillEnum kind) {
    auto w = std::make_shared<EquipItem>();
    w->weaponKind = kind;
    return w;
  }
  // The attack as the unit starts it, with the weapon in hand and no action left after it.
  static UnitAttackBehaviour* Begin(BtlUnit* a, const std::shared_ptr<EquipItem>& weapon,
                                    const std::shared_ptr<Skill>& move, BtlUnit* t) {
    // The weapon's kind must have a behaviour: kinds for which GetAttackBehaviour returns null
    // cannot be started through this helper.
    a->currWeapon = weapon;
    a->hasRound = 0;
    a->isRunning = true;
    a->currActType = BattleActionType::Attack;
    UnitAttackBehaviour* b = a->GetAttackBehaviour(weapon->weaponKind);
    // Set before BeginAttack, because that call may hand the action over to another behaviour;
    // assigning afterwards would undo the hand-over.
    a->mCurrSkill = b;
    b->BeginAttack(move, t);
    // Read back from the unit rather than returned as b, so callers get the behaviour that really
    // runs, such as the special one for a bare-hand move under a sword.
    return a->mCurrSkill;
  }
  // The unit's frames until its action has ended: the frames it took.
  static int Run(BtlUnit* a, int limit = 400) {
    // Ticks the action directly, without engine frames, and fetches mCurrSkill anew each pass
    // because a tick can clear or replace it. The limit turns an endless action into a failed
    // check, which does not stop the calling test.
    int frames = 0;
    while (a->mCurrSkill != nullptr && frames < limit) {
      a->mCurrSkill->Tick();
      ++frames;
    }
    EXPECT_EQ(a->mCurrSkill, nullptr) << "the action never ended";
    return frames;
  }
};

TEST_F(UnitAttackBehaviourTest, EachWeaponKindHasItsOwnBehaviourMadeOnce) {
  BtlUnit* a = AddUnit("a", sideA);
  EXPECT_NE(dynamic_cast<NormalAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Normal)), nullptr);
  EXPECT_NE(dynamic_cast<JianAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Jian)), nullptr);
  EXPECT_NE(dynamic_cast<DaoAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Dao)), nullptr);
  EXPECT_NE(dynamic_cast<HuWanAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::HuWan)), nullptr);
  EXPECT_NE(dynamic_cast<SkillCastAction*>(a->GetAttackBehaviour(SkillEnum::ShouTao)), nullptr);
  EXPECT_NE(dynamic_cast<QiangAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Qiang)), nullptr);
  EXPECT_NE(dynamic_cast<NuAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Nu)), nullptr);
  EXPECT_NE(dynamic_cast<AqAttackBehaviour*>(a->GetAttackBehaviour(SkillEnum::Aq)), nullptr);
  // The same pointer twice shows that a behaviour is kept by the unit, so state such as
  // strikeCount can be read from it after the action has ended.
  EXPECT_EQ(a->GetAttackBehaviour(SkillEnum::Jian), a->GetAttackBehaviour(SkillEnum::Jian));
  EXPECT_EQ(a->GetAttackBehaviour(SkillEnum::TeShuJinZhan), nullptr);
  EXPECT_EQ(a->GetAttackBehaviour(SkillEnum::SBJ), nullptr);

  // A special bare-hand move under a sword runs in the bare-hand behaviour of its own.
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  // Sword in hand, but the move's kind has no behaviour of its own in GetAttackBehaviour. The unit
  // keeps a separate bare-hand instance for this case, distinct from the one that serves ordinary
  // bare-hand attacks.
  UnitAttackBehaviour* ran = Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_JFJF, SkillEnum::TeShuJinZhan, {}), t);
  EXPECT_NE(dynamic_cast<NormalAttackBehaviour*>(ran), nullptr);
  EXPECT_NE(ran, a->GetAttackBehaviour(SkillEnum::Normal));
  EXPECT_EQ(ran, a->GetSpecialBehaviour());
  Run(a);
  EXPECT_LT(Hp(t), 100000);
}

TEST_F(UnitAttackBehaviourTest, NoAttackStrikesMoreThanTwelveTimes) {
  struct Row {
    int firstPicks;  // hook 6: picks of the first target that end the run
    int strikes;
  };
  // With one opponent each strike picks the first target again. A limit of 3 picks ends the run at
  // the third strike; a limit of 100 is never reached, so the cap of 12 ends it.
  for (const Row& row : {Row{100, 12}, Row{3, 3}}) {
    FreshBattle();
    BtlUnit* a = AddUnit("a", sideA);
    BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
    UnitAttackBehaviour* b =
        Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_BYGC, SkillEnum::Normal, {{6, row.firstPicks}}), t);
    // No hook 11 is given: this move starts with 999 repeats and relies on the pick limit or the
    // strike cap to stop.
    EXPECT_EQ(b->GetCurrentSkill()->GetRunCount(), 999);
    Run(a);
    EXPECT_EQ(b->strikeCount, row.strikes) << row.firstPicks;
    EXPECT_EQ(a->currActType, BattleActionType::Wait);
  }
}

TEST_F(UnitAttackBehaviourTest, AChargedMoveFiresOncePerTurnThenPlainStrikesFollow) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  auto move = Move(TJEnum::ZS_LNJJ, SkillEnum::Jian, {{11, 2}});
  UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Jian), move, t);
  EXPECT_EQ(b->GetCurrentSkill(), move.get());
  // The move counts as spent as soon as the attack starts, not when it ends, and its name floats
  // over the unit at the same moment.
  EXPECT_TRUE(move->IsSpent());
  EXPECT_TRUE(a->hasUseSk);
  EXPECT_TRUE(FloatedText(a, move->GetName()));
  Run(a);
  EXPECT_EQ(b->strikeCount, 3);  // two further strikes
  // Used this turn: the same move is a single plain strike.
  move->SetRunCount(0);
  // The repeats were set to zero first, so leftovers of the first cast cannot add strikes. A spent
  // move is replaced by the default skill, and strikeCount starts over: 1, not 4.
  Begin(a, Weapon(SkillEnum::Jian), move, t);
  EXPECT_EQ(b->GetCurrentSkill(), b->defaultSkill.get());
  Run(a);
  EXPECT_EQ(b->strikeCount, 1);
}

TEST_F(UnitAttackBehaviourTest, TheBladesSplashReachesOnlyOpponentsNearTheTarget) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{100000});
  BtlUnit* near = AddUnit("near", sideB, Stats{100000});
  BtlUnit* far = AddUnit("far", sideB, Stats{100000});
  BtlUnit* friendNear = AddUnit("friend", sideA, Stats{100000});
  // Sharing the attacker's id makes this unit a friend. It stands only 100 from the target, well
  // within reach, so nothing but its side spares it.
  friendNear->id = a->id;
  t->startPos = {1000, 0};
  // This unit is 249 from the target and the far one exactly 250, which pins the edge of the
  // splash between the two distances.
  near->startPos = {1000, 249};
  far->startPos = {1250, 0};
  friendNear->startPos = {1100, 0};
  SureHits(a, {t, near, far, friendNear});
  auto blade = Weapon(SkillEnum::Dao);
  blade->rate = 0.5f;
  Begin(a, blade, nullptr, t);
  Run(a);
  // Only the order of the two losses is checked, not an exact share, so changes to the damage
  // formula need not break the test.
  const int mainLoss = 100000 - Hp(t);
  const int splashLoss = 100000 - Hp(near);
  EXPECT_GT(splashLoss, 0);
  EXPECT_GT(mainLoss, splashLoss);  // the target takes the main blow alone
  EXPECT_EQ(Hp(far), 100000);
  EXPECT_EQ(Hp(friendNear), 100000);
}

TEST_F(UnitAttackBehaviourTest, YypxStrikesOnceInOddRoundsAndMoreInEvenOnes) {
  for (int round : {1, 2, 3, 4}) {
    // The battle is not reset between rounds, so units get a name per round and the earlier ones
    // stay on the field.
    BtlUnit* a = AddUnit("a" + std::to_string(round), sideA);
    BtlUnit* t = AddUnit("t" + std::to_string(round), sideB, Stats{1000000});
    ctl->round = round;
    UnitAttackBehaviour* b =
        Begin(a, Weapon(SkillEnum::Normal), Move(TJEnum::ZS_YYPX, SkillEnum::Normal, {{11, 2}}), t);
    Run(a);
    // In even rounds hook 11 adds its 2 repeats to the first strike, making 3; in odd rounds the
    // repeats are not used.
    EXPECT_EQ(b->strikeCount, round % 2 == 1 ? 1 : 3) << round;
  }
}

TEST_F(UnitAttackBehaviourTest, CyqsLastFastStrikeIsFollowedByOneAtBaseSpeed) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  auto wrist = Weapon(SkillEnum::HuWan);
  wrist->specialValue = 100;  // every hit stuns, and the stun spends the repeats (hook 6 is 0)
  wrist->amount = 2;
  UnitAttackBehaviour* b = Begin(a, wrist, Move(TJEnum::ZS_CYQ, SkillEnum::HuWan, {{11, 1}, {6, 0}}), t);
  EXPECT_EQ(b->GetCurrentSkill()->GetRunCount(), 1);
  Run(a);
  // One fast strike, whose stun spends the repeat, and one closing strike. The speed checked next
  // is still that of the closing strike, since it is left as it was when the action ends.
  EXPECT_EQ(b->strikeCount, 2);
  EXPECT_FLOAT_EQ(b->moveSpeed, static_cast<float>(UnitAttackBehaviour::kBaseSpeed));
  EXPECT_GT(Eff(t, BufferHandle::Type::xuan).stacks, 0);
}

TEST_F(UnitAttackBehaviourTest, SbjzStrikesOncePerCarriedWeaponShapedByItsKind) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  a->items->push_back(Weapon(SkillEnum::Jian));
  // A plain item among the weapons: it is no equipment, so it is skipped and four carried items
  // give three strikes.
  a->items->push_back(std::make_shared<ItemData>());
  a->items->push_back(Weapon(SkillEnum::Qiang));
  a->items->push_back(Weapon(SkillEnum::ShouTao));
  auto* b = static_cast<NormalAttackBehaviour*>(
      Begin(a, Weapon(SkillEnum::Normal), Move(TJEnum::ZS_SBJZ, SkillEnum::Normal, {{11, 0}}), t));
  // Here the run count equals the strikes, 3 for 3, because each strike uses up one queued weapon.
  // Elsewhere the count holds only the strikes after the first.
  EXPECT_EQ(b->GetCurrentSkill()->GetRunCount(), 3);
  EXPECT_EQ(b->weaponQueue.size(), 3u);
  // Cleared after Begin so that only sounds of the strikes themselves are heard.
  sounds.clear();
  Run(a);
  EXPECT_EQ(b->strikeCount, 3);
  EXPECT_TRUE(b->weaponQueue.empty());
  auto heard = [this](std::string_view s) { return std::find(sounds.begin(), sounds.end(), s) != sounds.end(); };
  EXPECT_TRUE(heard(UnitAttackBehaviour::kSwordSound));
  EXPECT_TRUE(heard(UnitAttackBehaviour::kSpearSound));
  EXPECT_TRUE(heard(UnitAttackBehaviour::kWristSound));
  // A punch sound would mean a strike was made without a queued weapon.
  EXPECT_FALSE(heard(UnitAttackBehaviour::kPunchSound));

  // Without equipment the move is plain punches and gets no repeats.
  BtlUnit* bare = AddUnit("bare", sideA);
  auto* c = static_cast<NormalAttackBehaviour*>(
      Begin(bare, Weapon(SkillEnum::Normal), Move(TJEnum::ZS_SBJZ, SkillEnum::Normal, {{11, 0}}), t));
  Run(bare);
  EXPECT_EQ(c->strikeCount, 1);
}

TEST_F(UnitAttackBehaviourTest, ZhjShootsTheSameTargetHarderUntilABoltHits) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  // Evasion this high makes the bolts miss, which keeps the move shooting; it is lowered later to
  // let one hit.
  Rec(t).evasion = 1000;
  auto* b = static_cast<NuAttackBehaviour*>(
      Begin(a, Weapon(SkillEnum::Nu), Move(TJEnum::ZS_ZHJ, SkillEnum::Nu, {{11, 5}, {1, 50}}), t));
  ASSERT_NE(b->projectile.Get(), nullptr);
  a->mCurrSkill->Tick();
  a->mCurrSkill->Tick();
  // Two misses raised the factor from 0.5 to 0.9, while the repeats fell from 5 to 3. Without
  // animation each tick is one complete shot.
  EXPECT_FLOAT_EQ(b->shotFactor, 0.5f + 0.4f);
  EXPECT_EQ(b->target.Get(), t);
  EXPECT_EQ(Hp(t), 1000000);
  EXPECT_EQ(b->GetCurrentSkill()->GetRunCount(), 3);
  Rec(t).evasion = 0;
  a->mCurrSkill->Tick();
  EXPECT_LT(Hp(t), 1000000);
  // The hit ends everything within the same tick: the remaining repeats drop to 0, the projectile
  // is gone and the unit has no action.
  EXPECT_EQ(a->mCurrSkill, nullptr);
  EXPECT_EQ(b->projectile.Get(), nullptr);
  EXPECT_EQ(b->GetCurrentSkill()->GetRunCount(), 0);
}

TEST_F(UnitAttackBehaviourTest, WithoutTargetsLeftMeleeGoesHomeAndRangedFinishes) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1});
  // The only opponent falls at the first strike while repeats remain.
  UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_YXJT, SkillEnum::Normal, {{6, 1}}), t);
  // Repeats must remain at this point, otherwise the single strike below would prove nothing about
  // running out of targets.
  EXPECT_GT(b->GetCurrentSkill()->GetRunCount(), 0);
  Run(a);
  EXPECT_EQ(b->strikeCount, 1);
  EXPECT_EQ(a->currActType, BattleActionType::Wait);

  BtlUnit* shooter = AddUnit("s", sideA);
  BtlUnit* u = AddUnit("u", sideB, Stats{1});
  // The first opponent is already dead, so this target is the only one left. Four repeats then
  // find nobody, and Run's own check proves that the shooter still finishes.
  Begin(shooter, Weapon(SkillEnum::Nu), Move(TJEnum::ZS_CDSJ, SkillEnum::Nu, {{11, 4}}), u);
  Run(shooter);
  EXPECT_TRUE(u->IsDead());
}

TEST_F(UnitAttackBehaviourTest, BothAnimationSettingsStrikeAlike) {
  int losses[2] = {0, 0};
  for (bool animated : {false, true}) {
    FreshBattle();
    // The setting is static and shared by all battles, so it is set anew for each pass, after the
    // battle has been rebuilt.
    BtlCtl::animationOn = animated;
    BtlUnit* a = AddUnit("a", sideA);
    BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
    a->startPos = {0, 0};
    t->startPos = {600, 0};
    // The picture has to stand where startPos says, because animated movement works with the
    // position on screen.
    t->GetObject()->SetAnchoredPosition(t->startPos);
    SureHits(a, {t});
    Begin(a, Weapon(SkillEnum::Normal), Move(TJEnum::ZS_BYGC, SkillEnum::Normal, {{6, 4}, {1, 100}}), t);
    // Whole engine frames instead of Run, since animated motion advances with the engine. The
    // further 60 frames let any motion still under way settle before the position is checked.
    for (int frame = 0; frame < 2000 && a->mCurrSkill != nullptr; ++frame) EndFrame();
    for (int frame = 0; frame < 60; ++frame) EndFrame();
    EXPECT_EQ(a->mCurrSkill, nullptr) << animated;
    EXPECT_EQ(a->GetObject()->AnchoredPosition().x, a->startPos.x) << animated;
    EXPECT_EQ(a->GetObject()->RotationZ(), 0.0f);
    losses[animated ? 1 : 0] = 1000000 - Hp(t);
  }
  EXPECT_GT(losses[0], 0);
  // Hook 6 ends both runs after four picks of the only target, and sure hits rule out dodges and
  // blocks, so the losses can be compared exactly.
  EXPECT_EQ(losses[0], losses[1]);
}

TEST_F(UnitAttackBehaviourTest, TheHitPictureFacesAwayFromTheAttacker) {
  engine::Resources::RegisterSprite(std::string(ResCache::kSpriteFolder) + "/eft_test");
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB);
  UnitAttackBehaviour& b = *a->GetAttackBehaviour(SkillEnum::Jian);
  const size_t children = root->ChildCount();
  b.ShowHitEffect(t, "eft_test", 1.5f);
  EXPECT_EQ(root->ChildCount(), children) << "nothing shows without animation";

  BtlCtl::animationOn = true;
  struct Row {
    float attackerX, targetX, sign;
  };
  // The horizontal scale carries the facing: an attacker at 0 left of a target at 100 gives 1, one
  // at 200 on its right gives the mirrored -1.
  for (const Row& row : {Row{0, 100, 1.0f}, Row{200, 100, -1.0f}}) {
    a->startPos = {row.attackerX, 0};
    t->startPos = {row.targetX, 0};
    b.ShowHitEffect(t, "eft_test", 1.5f);
    engine::Object* shown = root->Find("eft_test");
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->LocalScale().x, row.sign);
    // Long enough for the picture to remove itself. Otherwise the next row's Find could return the
    // old one with the wrong sign.
    engine::Engine::Get().RunFor(2.5);
    EXPECT_EQ(root->ChildCount(), children);
  }
  // An unknown picture is skipped quietly and leaves no empty child behind.
  b.ShowHitEffect(t, "no_such_picture", 1.5f);
  EXPECT_EQ(root->ChildCount(), children);
}

class LastStrikeTest : public BattleSceneTest {};

TEST_F(LastStrikeTest, AKillingStrikeTakesTheFallenUnitsPointAndTheHerosSideSearchesIt) {
  struct Row {
    bool heroSide;
    bool searched;
  };
  // Both sides move onto the fallen unit's point, but only the hero's side searches it.
  for (const Row& row : {Row{true, true}, Row{false, false}}) {
    battle->StartBattle(Info());
    auto task = std::make_shared<Task>();
    task->isDefinition = false;
    task->SetKeyTargets({"馒头|2"});
    player->tasks = {task};
    BtlMapPoint* from = Point("ping_a");
    BtlMapPoint* to = Point("ping_b");
    to->AddTaskItem("馒头");
    BtlUnit* me = FieldHero(Point("ping_c"));
    BtlUnit* a = row.heroSide ? Unit("hero", from) : Unit("rival", from);
    auto record = std::make_shared<UnitData>();
    record->unitId = "foe";
    // One health point, so the first strike kills.
    record->SetHpPoints(1, true);
    BtlUnit* foe = Unit("foe", to, record);
    a->GetUnitRecord()->atkPoints = 100;
    // The same preparation as Begin, written out because that helper belongs to the other fixture.
    a->hasRound = 0;
    a->currActType = BattleActionType::Attack;
    a->currWeapon = std::make_shared<EquipItem>();
    a->mCurrSkill = a->GetAttackBehaviour(SkillEnum::Normal);
    a->mCurrSkill->BeginAttack(nullptr, foe);
    for (int frame = 0; frame < 100 && a->mCurrSkill != nullptr; ++frame) a->mCurrSkill->Tick();
    ASSERT_EQ(a->mCurrSkill, nullptr);
    EXPECT_TRUE(foe->IsDead());
    EXPECT_EQ(a->place.Get(), to) << row.heroSide;
    EXPECT_EQ(to->standUnit.Get(), a);
    EXPECT_FALSE(from->HasUnit());
    // The picture and startPos must move together with the place, or the unit's next attack would
    // set out from its old point.
    EXPECT_EQ(a->GetObject()->AnchoredPosition(), a->startPos);
    // The search happens in the following frames, not during the strike. Clearing the message
    // first keeps earlier text from passing as a find.
    battle->btlUIHandle->battleMessage.clear();
    Frames(2);
    EXPECT_EQ(!battle->btlUIHandle->battleMessage.empty(), row.searched) << row.heroSide;
    (void)me;
    battle->EndBattle();
  }
}

TEST_F(UnitAttackBehaviourTest, OnlyTheObservedUnitsSkillsAreNotedOnce) {
  auto main = std::make_shared<PlayerData>();
  GameCtl* game = root->CreateChild("game")->AddComponent<GameCtl>();
  game->playerData = main;
  ctl->gameCtl = game;
  BtlUnit* a = AddUnit("watched", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  a->isKth = true;
  main->observedUnitKey = "watched_1";
  // Each pass builds a new move object with the same identity, so a count of 1 shows that notes
  // are kept apart by identity, not by object.
  for (int i = 0; i < 2; ++i) {
    Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_LNJJ, SkillEnum::Jian, {}), t);
    Run(a);
  }
  EXPECT_EQ(ctl->ktmZS.size(), 1u);
  // Another unit, or none observed, notes nothing.
  BtlUnit* other = AddUnit("other", sideA);
  // Flagged like the watched unit, so only the observed key can keep its move from being noted.
  other->isKth = true;
  Begin(other, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_CYJF, SkillEnum::Jian, {}), t);
  Run(other);
  main->observedUnitKey.clear();
  // A move not used before by this unit: were it noted without an observed key, the count would
  // rise to 2.
  Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_TYES, SkillEnum::Jian, {}), t);
  Run(a);
  EXPECT_EQ(ctl->ktmZS.size(), 1u);
}

TEST_F(UnitAttackBehaviourTest, HiddenWeaponsThrowByTheirKindAndAnEmptiedOneLeavesTheItems) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  auto harmless = Weapon(SkillEnum::Aq);
  // The hidden weapon's shown name selects its effect, and this one deals no damage at all.
  harmless->shownName = std::string(UnitAttackBehaviour::kHiddenIds[1]);
  Begin(a, harmless, nullptr, t);
  Run(a);
  EXPECT_EQ(Hp(t), 1000000);

  auto stones = Weapon(SkillEnum::Aq);
  stones->shownName = std::string(UnitAttackBehaviour::kHiddenIds[0]);
  stones->count = 2;
  stones->amount = 1;
  a->items->push_back(stones);
  auto* b = a->GetAttackBehaviour(SkillEnum::Aq);
  // Five repeats ask for more throws than the two stones allow. The supply ends the attack, and
  // the stack is taken out of the items once its count is 0.
  Begin(a, stones, Move(TJEnum::ZS_MTHY, SkillEnum::Aq, {{11, 5}, {1, 50}}), t);
  EXPECT_EQ(b->projectile->Name(), UnitAttackBehaviour::ProjectilePicture(stones->GetShownText()));
  Run(a);
  EXPECT_LT(Hp(t), 1000000);
  EXPECT_GT(Eff(t, BufferHandle::Type::xuan).stacks, 0);
  EXPECT_EQ(stones->count, 0);
  EXPECT_TRUE(a->items->empty());
}

TEST_F(UnitAttackBehaviourTest, PxlfjKeepsItsBypassOnceSet) {
  BtlUnit* a = AddUnit("a", sideA, Stats{1000, 100, 100, 1000});
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000, 100, 100, 100});
  auto move = Move(TJEnum::ZS_PXLFJ, SkillEnum::Nu, {});
  Begin(a, Weapon(SkillEnum::Nu), move, t);
  Run(a);
  EXPECT_TRUE(move->GetBypassReactions());  // SPD 1000 against 2 x 100: always
  move->SetRunCount(0);
  // Another attack without the move, after its repeats were reset: neither clears the flag, which
  // lives on the move itself.
  Begin(a, Weapon(SkillEnum::Nu), nullptr, t);
  Run(a);
  EXPECT_TRUE(move->GetBypassReactions());
}

TEST_F(UnitAttackBehaviourTest, YhlsFliesOnAtTheOthersOrItselfButNeverTheUnitJustStruck) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  BtlUnit* u = AddUnit("u", sideB, Stats{1000000});
  AddUnit("mate", sideA)->id = a->id;
  // The next target is drawn at random, so several seeds are tried; the friend standing by must
  // not come up in any of them.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Seed(seed);
    UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_YHLS, SkillEnum::Normal, {{11, 1}}), t);
    a->mCurrSkill->Tick();
    BtlUnit* next = b->target.Get();
    EXPECT_TRUE(next == a || next == u) << seed;
    Run(a);
  }
}

TEST_F(UnitAttackBehaviourTest, SwordMovesFollowTheirRules) {
  // JFJF goes on only while its hits crit: with no crit chance one strike ends it.
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  // Five repeats are granted, so without the crit rule this would be six strikes.
  UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_JFJF, SkillEnum::Jian, {{11, 5}}), t);
  Run(a);
  EXPECT_EQ(b->strikeCount, 1);

  // TYES in an even round heals the attacker's side and strikes one target; in an odd one it
  // strikes every opponent.
  BtlUnit* u = AddUnit("u", sideB, Stats{1000000});
  BtlUnit* mate = AddUnit("mate", sideA);
  mate->id = a->id;
  Rec(mate).hp = 500;
  ctl->round = 2;
  Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_TYES, SkillEnum::Jian, {{2, 50}}), t);
  Run(a);
  // Hook 2 is 50, so 500 becomes 550. The same value after the odd round shows that no second heal
  // took place.
  EXPECT_EQ(Hp(mate), 550);
  EXPECT_EQ(Hp(u), 1000000);
  ctl->round = 3;
  // Taken now because the target has already lost health to the earlier attacks.
  const int before = Hp(t);
  Begin(a, Weapon(SkillEnum::Jian), Move(TJEnum::ZS_TYES, SkillEnum::Jian, {{2, 50}}), t);
  Run(a);
  EXPECT_EQ(Hp(mate), 550);
  EXPECT_LT(Hp(u), 1000000);
  EXPECT_LT(Hp(t), before);
}

TEST_F(UnitAttackBehaviourTest, LhpzqGivesTheDefenceBackAndDropsAnAttackBelowItsBase) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000, 100, 200});
  UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Qiang), Move(TJEnum::ZS_LHPZQ, SkillEnum::Qiang, {{1, 50}}), t);
  // Half of the target's 200 defence, by hook 1's 50, moves over as soon as the attack starts: its
  // defence falls to 100 and the attacker's attack rises by 100 to 200.
  EXPECT_EQ(Rec(a).GetStat1(), 200);
  EXPECT_EQ(Rec(t).GetStat2(), 100);
  a->AddAtkBuff(-150);  // the attack is weakened while it runs
  Run(a);
  EXPECT_EQ(Rec(t).GetStat2(), 200);
  // With the borrowed 100 handed back, a buff of -150 would be left; it is dropped to 0 instead of
  // staying negative.
  EXPECT_EQ(Rec(a).atkBuff, 0);  // below its base after the give-back: the whole buff goes
  EXPECT_EQ(static_cast<QiangAttackBehaviour*>(b)->drainedDef.size(), 0u);
}

TEST_F(UnitAttackBehaviourTest, KymgqHealsTheAttackersSideWhenItIsNearestToTheTarget) {
  BtlUnit* a = AddUnit("a", sideA);
  BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
  BtlUnit* mate = AddUnit("mate", sideA);
  mate->id = a->id;
  a->startPos = {-500, 0};
  t->startPos = {0, 0};
  // The friend is 10 from the target and the attacker 500, which makes the friend the nearest unit
  // and so the one healed.
  mate->startPos = {10, 0};
  Rec(mate).hp = 100;
  Begin(a, Weapon(SkillEnum::HuWan), Move(TJEnum::ZS_KYMGQ, SkillEnum::HuWan, {}), t);
  Run(a);
  const int dealt = 1000000 - Hp(t);
  EXPECT_GT(dealt, 0);
  // The heal equals the damage dealt but stops at full health, so the expected value is capped in
  // the same way.
  EXPECT_EQ(Hp(mate), std::min(100 + dealt, Rec(mate).GetMaxHp()));
}

TEST_F(UnitAttackBehaviourTest, AProjectilePointsAtItsTarget) {
  struct Row {
    float x, y, angle;
  };
  // Degrees run counterclockwise from the right and stay within a full turn: a target straight
  // below gives 270, not -90.
  for (const Row& row : {Row{100, 0, 0}, Row{0, 100, 90}, Row{-100, 0, 180}, Row{0, -100, 270}}) {
    BtlUnit* a = AddUnit("a", sideA);
    BtlUnit* t = AddUnit("t", sideB, Stats{1000000});
    a->GetObject()->SetAnchoredPosition({0, 0});
    t->GetObject()->SetAnchoredPosition({row.x, row.y});
    UnitAttackBehaviour* b = Begin(a, Weapon(SkillEnum::Nu), nullptr, t);
    ASSERT_NE(b->projectile.Get(), nullptr);
    EXPECT_NEAR(b->projectile->RotationZ(), row.angle, 0.01f) << row.x << "," << row.y;
    Run(a);
    EXPECT_EQ(b->projectile.Get(), nullptr);
  }
}

}  // namespace
}  // namespace game::test
