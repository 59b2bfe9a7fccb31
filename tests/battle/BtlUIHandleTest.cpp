/*
 * Works the battle's panel the way a player would and reads the outcome from the battle, the units
 * and the tip layout. A click either acts at once, is refused with a tip, or opens a question
 * whose button carries it out. Posted messages reach the main controller through a listener that
 * lives only for the length of a test. Begin has to run before anything that uses heroUnit, and it
 * gives the hero the turn; steps that may pass the turn on are followed by setting the current
 * unit again. The last part plays whole battles automatically and compares two runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlAI.h"
#include "battle/BtlGroup.h"
#include "core/MoreSelectDlg.h"
#include "core/TipLayout.h"
#include "data/EquipItem.h"
#include "data/EquipItemExtra.h"
#include "data/MaterialItem.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "missions/JdHandler.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "support/PostRecorder.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

// Shared by the panel tests and, through inheritance, by the automatic battles, which start their
// battle themselves and leave heroUnit unset.
class BtlUIHandleTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    ctl->tipLayout = TipLayout::Build(canvas);
    ctl->sltLayout = MoreSelectDlg::Build(canvas);
    // A plain pointer into the battle, which keeps ownership; it is good only while the battle
    // object lives.
    panel = battle->btlUIHandle.get();
    // The time scale is global, so a speed set by an earlier test would otherwise carry over.
    engine::Time::SetScale(1.0f);
    // The main controller routes every message, as its set-up has it do.
    listener = MessageDelegate([this](MsgCenter::Type t, const std::any& p) { ctl->DispatchMessage(t, p); });
    // The delegate is kept in a member because TearDown must remove the same one. It captures
    // this, so it may not outlive the fixture.
    MsgCenter::GetInstance().AddListener(listener);
  }
  void TearDown() override {
    // Removed before the base takes the scene down, so that no message sent meanwhile reaches the
    // controller.
    MsgCenter::GetInstance().RemoveListener(listener);
    BattleSceneTest::TearDown();
  }
  MessageDelegate listener;
  // The battle at the default place with the hero on the middle point and its turn.
  void Begin(BtlInfo::Type kind = BtlInfo::Type::Normal, const std::string& place = "某地") {
    battle->StartBattle(Info(kind, place));
    heroUnit = FieldHero(Point("ping_b"));
    // Leaving, surrendering and using items depend on whose turn it is, so the hero gets it
    // without waiting for the battle to come round.
    battle->mCurrUnit = heroUnit;
    heroUnit->btnAtk = Button(heroUnit);
    heroUnit->btnBuffer = Button(heroUnit);
  }
  // Made hidden, so that a button found shown was switched on by the panel.
  engine::Button* Button(BtlUnit* u) {
    engine::Object* obj = u->GetObject()->CreateChild("btn");
    obj->SetActive(false);
    return obj->AddComponent<engine::Button>();
  }
  // An opponent on the named point, with its own hidden attack and buffer buttons for the panel to
  // switch.
  BtlUnit* Foe(const std::string& id, const std::string& at) {
    BtlUnit* u = Unit(id, Point(at));
    u->btnAtk = Button(u);
    u->btnBuffer = Button(u);
    return u;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->GetObject()->ActiveSelf(); }
  // Needs Begin first, for heroUnit. The unit's item pointer shares ownership of the bag but
  // points at its carried list, so an item used up by the unit is gone from the bag as well.
  std::shared_ptr<ItemData> Carry(std::shared_ptr<ItemData> item) {
    hero->bag->carriedItems.push_back(item);
    // The unit's battle items are its bag's carried list itself.
    heroUnit->items = std::shared_ptr<ItemList>(hero->bag, &hero->bag->carriedItems);
    panel->AddItemButton(item);
    return item;
  }
  static std::shared_ptr<ItemData> Weapon(SkillEnum kind, const std::string& id = "剑") {
    auto w = std::make_shared<EquipItem>();
    w->weaponKind = kind;
    w->id = id;
    return w;
  }
  // The latest tip (shown tips stack up, one a line).
  std::string TipText() const {
    const std::string all = ctl->tipLayout->ContentText();
    // Everything after the last line break is the newest tip; with no break the whole text is a
    // single tip.
    const size_t cut = all.rfind('\n');
    return cut == std::string::npos ? all : all.substr(cut + 1);
  }

  BtlUIHandle* panel = nullptr;
  BtlUnit* heroUnit = nullptr;
};

TEST_F(BtlUIHandleTest, AFourthMessageDropsTheOldestAndAllGoTogetherWhenTheLatestTimeRunsOut) {
  // Three messages are kept, so the fourth pushes out the first. The text lists them newest first,
  // unlike the vector, which runs from oldest to newest.
  for (const char* m : {"一", "二", "三", "四"}) panel->ShowBattleMessage(m, 1.0f);
  EXPECT_EQ(panel->messages, (std::vector<std::string>{"二", "三", "四"}));
  const std::string sep(BtlUIHandle::kMessageSeparator);
  EXPECT_EQ(battle->tipText->text, std::string(BtlUIHandle::kMessageHead) + "四" + sep + "三" + sep + "二");
  EXPECT_TRUE(battle->msgTipTr->ActiveSelf());
  Frames(45);  // the latest message restarts the time
  panel->ShowBattleMessage("五", 1.0f);
  // Now 90 frames have passed since the first four messages but only 45 since the fifth, so the
  // box is still up only if the fifth restarted the time. Another 30 make 75, more than its one
  // second.
  Frames(45);
  EXPECT_TRUE(battle->msgTipTr->ActiveSelf());
  EXPECT_EQ(panel->messages.size(), 3u);
  Frames(30);
  EXPECT_FALSE(battle->msgTipTr->ActiveSelf());
  EXPECT_TRUE(panel->messages.empty());
}

// Reach limits only the attack buttons of melee weapons. The free points light up in the same way
// for each of the four kinds.
TEST_F(BtlUIHandleTest, ARangedWeaponShowsEveryOpponentAMeleeOneOnlyThoseInReach) {
  Begin();
  BtlUnit* nearFoe = Foe("foe_near", "ping_a");  // 224 from the hero, range 280
  BtlUnit* farFoe = Foe("foe_far", "ping_east");
  struct Row {
    SkillEnum kind;
    bool farShown;
  };
  for (const Row& r :
       {Row{SkillEnum::Jian, false}, Row{SkillEnum::Dao, false}, Row{SkillEnum::Nu, true}, Row{SkillEnum::Aq, true}}) {
    panel->ShowAttackTargets(r.kind);
    EXPECT_TRUE(Shown(nearFoe->btnAtk));
    EXPECT_EQ(Shown(farFoe->btnAtk), r.farShown);
    EXPECT_FALSE(Shown(heroUnit->btnAtk));
    EXPECT_TRUE(Point("ping_c")->isHightLight);
    EXPECT_FALSE(Point("ping_b")->isHightLight);  // the hero stands there
    EXPECT_FALSE(Point("quan_brook")->isHightLight);
  }
  // Without the AI flag a weapon shows no targets but still lights the free points.
  panel->ClearTargets();
  battle->mInfo->aiFlag = false;
  panel->ShowAttackTargets(SkillEnum::Nu);
  // The buttons were cleared just before, so a hidden one shows that this call did not switch it
  // on, even for a weapon that otherwise reaches everybody.
  EXPECT_FALSE(Shown(nearFoe->btnAtk));
  EXPECT_TRUE(Point("ping_c")->isHightLight);
}

TEST_F(BtlUIHandleTest, SelectingItemsColoursThemAndASecondClickOnlyDescribes) {
  Begin();
  // Carried before any selection, as SelectItem colours the button image that Carry has the panel
  // make.
  auto sword = Carry(Weapon(SkillEnum::Jian));
  sword->desc = "一把剑";
  auto pill = std::make_shared<MaterialItem>();
  pill->id = "药";
  Carry(pill);
  panel->SelectItem(sword, true);
  EXPECT_EQ(battle->mCurrItems, sword);
  EXPECT_EQ(sword->btnImage->color, BtlUIHandle::kWeaponSelected);
  // The item is already current, so the click shows its description and keeps the selection.
  panel->SelectItem(sword, true);
  EXPECT_EQ(TipText(), "一把剑");
  EXPECT_EQ(battle->mCurrItems, sword);
  // Choosing another item hands the selection over: the sword's button goes back to white. A
  // self-use item offers the hero's own buffer button as its target.
  panel->SelectItem(pill, true);
  EXPECT_EQ(battle->mCurrItems, pill);
  EXPECT_EQ(pill->btnImage->color, BtlUIHandle::kSelfUseSelected);
  EXPECT_EQ(sword->btnImage->color, engine::Color::White());
  EXPECT_TRUE(Shown(heroUnit->btnBuffer));

  // A disabled item only clears the targets; the refresh greys it and its button is dead.
  sword->used = true;
  panel->SelectItem(sword, true);
  // The disabled sword does not become current, yet the pill's targets are gone too, so the pill
  // has to be selected again to get them back.
  EXPECT_EQ(battle->mCurrItems, pill);
  EXPECT_FALSE(Shown(heroUnit->btnBuffer));
  // The flag alone changes neither colour nor button; both follow with the refresh.
  panel->RefreshItemButtons();
  EXPECT_EQ(sword->btnImage->color, BtlUIHandle::kDisabled);
  EXPECT_FALSE(sword->btnImage->GetObject()->GetComponent<engine::Button>()->interactable);
}

TEST_F(BtlUIHandleTest, UsingTheLastPieceRemovesTheButtonAndMoreLeftRewritesTheLabel) {
  Begin();
  auto darts = std::make_shared<EquipItemExtra>();
  darts->id = "飞镖";
  darts->weaponKind = SkillEnum::Aq;
  // Two pieces, so that the first use only rewrites the label and the second one removes the
  // button.
  darts->count = 2;
  Carry(darts);
  engine::Text* label = darts->btnImage->GetObject()->GetComponentInChildren<engine::Text>(true);
  EXPECT_EQ(label->text, "飞镖" + std::string(BtlUIHandle::kItemCountSeparator) + "2");
  BtlUnit* foe = Foe("foe", "ping_a");
  battle->mCurrItems = darts;
  panel->UseItemOn(foe);
  EXPECT_EQ(label->text, "飞镖" + std::string(BtlUIHandle::kItemCountSeparator) + "1");
  // Turn and item are set again, so the second use does not depend on what the first one left
  // current.
  battle->mCurrUnit = heroUnit;
  battle->mCurrItems = darts;
  const size_t before = battle->layoutItemsTr->ChildCount();
  panel->UseItemOn(foe);
  // The child count is read after a frame, to give the removed button time to leave its parent.
  Frames();
  EXPECT_EQ(battle->layoutItemsTr->ChildCount(), before - 1);
  EXPECT_TRUE(heroUnit->items->empty());
}

TEST_F(BtlUIHandleTest, ChargedSkillsAreGreenAndPickAWeaponOfTheirKind) {
  Begin();
  auto sword = Carry(Weapon(SkillEnum::Jian));
  auto spear = Carry(Weapon(SkillEnum::Qiang, "枪"));
  // Starts with the sword in hand, so that the later change to the spear can only come from the
  // charged skill.
  battle->mCurrItems = sword;
  auto skill = Skill::Create();
  skill->SetWeaponKind(SkillEnum::Qiang);
  skill->SetPrimary(true);
  hero->zsSkills = {skill};
  // Just below full: the text keeps the charging colour and the weapon in hand is left alone. The
  // second text is hidden, as the hero has only one skill.
  skill->AddCharge(skill->GetChargeMax() * 0.99f);
  panel->RefreshSkillTexts();
  EXPECT_EQ(battle->skTexts[0]->color, BtlUIHandle::kCharging);
  EXPECT_FALSE(battle->skTexts[1]->GetObject()->ActiveSelf());
  EXPECT_EQ(battle->mCurrItems, sword);
  // This adds a whole further charge to the 0.99 already there; a skill filled past its maximum
  // must still count as charged.
  skill->AddCharge(skill->GetChargeMax());
  panel->RefreshSkillTexts();
  EXPECT_EQ(battle->skTexts[0]->color, BtlUIHandle::kCharged);
  EXPECT_EQ(battle->mCurrItems, spear);
}

TEST_F(BtlUIHandleTest, TheAutoButtonStartsAutoPlayOnceAndTheBlockerStopsIt) {
  Begin();
  panel->OnAutoClick();
  EXPECT_TRUE(heroUnit->btlAI->isAuto);
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(BtlCtl::kAutoBattleKey)), 1);
  EXPECT_TRUE(battle->baffleObj->ActiveSelf());
  EXPECT_TRUE(battle->textAuto->GetObject()->ActiveSelf());
  // Odd starting values show what the second click touches: the 5 must be overwritten with 1,
  // while the time scale must stay at 1.
  engine::Prefs::Get().SetInt(std::string(BtlCtl::kAutoBattleKey), 5);
  engine::Time::SetScale(1.0f);
  panel->OnAutoClick();  // already on: only the flag
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(BtlCtl::kAutoBattleKey)), 1);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  battle->mCurrUnit = heroUnit;
  // Stopping undoes the whole state: the AI flag, the stored setting and the blocker itself.
  panel->OnBaffleClick();
  EXPECT_FALSE(heroUnit->btlAI->isAuto);
  EXPECT_EQ(engine::Prefs::Get().GetInt(std::string(BtlCtl::kAutoBattleKey)), 0);
  EXPECT_FALSE(battle->baffleObj->ActiveSelf());
}

// The blocker says what it stands for: the wait while others act, the hero's post (a tap asks
// to leave it), automatic play (a tap ends it).
TEST_F(BtlUIHandleTest, TheBlockerReadsByWhatItStandsFor) {
  Begin();
  engine::Object* wait = battle->baffleObj->Find(BtlCtl::kBaffleWaitName);
  ASSERT_NE(wait, nullptr);
  // A hidden label reads as empty, whatever text it still holds, so one comparison checks both
  // visibility and wording.
  auto waitText = [wait] { return wait->ActiveSelf() ? wait->GetComponent<engine::Text>()->text : std::string(); };
  panel->SetBaffle(true);
  EXPECT_EQ(waitText(), BtlCtl::kBaffleWaitText);
  EXPECT_FALSE(battle->textAuto->GetObject()->ActiveSelf());
  // The text is chosen when SetBaffle runs, so it is called again after the flag changes.
  heroUnit->isZhanDian = true;
  panel->SetBaffle(true);
  EXPECT_EQ(waitText(), BtlCtl::kBaffleHoldText);
  // Taken back first, so that only automatic play is left to decide what the blocker shows.
  heroUnit->isZhanDian = false;
  panel->OnAutoClick();
  EXPECT_EQ(waitText(), "");
  EXPECT_TRUE(battle->textAuto->GetObject()->ActiveSelf());
}

TEST_F(BtlUIHandleTest, RefusalsComeInOrder) {
  Begin(BtlInfo::Type::MHJT);
  PostRecorder posts;
  // Automatic play and the floor battle would both refuse the click; the tip must name automatic
  // play, and the floor's reason appears only once that is off.
  heroUnit->btlAI->isAuto = true;
  panel->OnTaskClick();
  EXPECT_EQ(TipText(), BtlUIHandle::kAutoOnTip);
  heroUnit->btlAI->isAuto = false;
  panel->OnTaskClick();
  EXPECT_EQ(TipText(), BtlUIHandle::kMhjtTip);
  // The kind is changed on the running battle's info, so the panel must read it at each click and
  // not remember it from the start.
  battle->mInfo->kind = BtlInfo::Type::WeiBu;
  panel->OnZhusheClick();
  EXPECT_EQ(TipText(), BtlUIHandle::kWeiBuTip);
  EXPECT_EQ(posts.Count(Type::Zs_Open), 0);
  battle->mInfo->kind = BtlInfo::Type::Normal;
  panel->OnZhusheClick();
  EXPECT_EQ(posts.Count(Type::Zs_Open), 1);
}

TEST_F(BtlUIHandleTest, TheSituationTipFillsTheCityFormat) {
  Begin(BtlInfo::Type::Normal, "洛阳城");
  battle->mInfo->tipText1 = "甲";
  battle->mInfo->tipText2 = "乙";
  battle->mInfo->tipText3 = "丙";
  // Set by hand so that the fourth place of the format has a known number to show.
  battle->syResCount = 4;
  battle->ctyInfo->owner = "别派";
  EXPECT_EQ(panel->BuildDetailText(),
            Utils::FormatPlaces(BtlUIHandle::kDetailOtherFormat, {"甲", "乙", "丙", "4", "0"}));
  hero->menPai = "本派";
  // The owner may be several sects joined by bars. The hero's sect is one of them, so the place
  // counts as its own and the other format is used.
  battle->ctyInfo->owner = "本派|别派";
  EXPECT_EQ(panel->BuildDetailText(), Utils::FormatPlaces(BtlUIHandle::kDetailOwnFormat, {"甲", "乙", "丙", "4", "0"}));
  // A floor battle gets the plain text, even though the city's data is still attached.
  battle->mInfo->kind = BtlInfo::Type::MHJT;
  EXPECT_EQ(panel->BuildDetailText(), BtlUIHandle::kDetailPlain);
}

TEST_F(BtlUIHandleTest, SurrenderEndsTheBattleAsTheHerosDefeat) {
  Begin();
  // With no unit on turn the request ends in a tip, before any question is asked.
  battle->mCurrUnit = nullptr;
  panel->OnTouXiangClick();
  EXPECT_EQ(TipText(), BtlUIHandle::kNotHeroTurnTip);
  battle->mCurrUnit = heroUnit;
  panel->OnTouXiangClick();
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  // Confirming does more than close the battle: the hero's health drops to 0, which is what makes
  // it a defeat.
  ctl->tipLayout->btnY->Click();
  EXPECT_TRUE(battle->IsBattleEnded());
  EXPECT_EQ(hero->GetCurrentHp(), 0);
}

TEST_F(BtlUIHandleTest, LeavingWhileBesiegedOnlyTipsAndOnAnotherTurnDoesNothing) {
  Begin();
  // The siege is checked before either question, so neither the plain confirmation nor the list of
  // choices may open.
  battle->isBeBaowei = true;
  panel->RequestLeave(nullptr);
  EXPECT_EQ(TipText(), BtlUIHandle::kBesiegedTip);
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  EXPECT_FALSE(ctl->sltLayout->IsShown());
  battle->isBeBaowei = false;
  // With nobody on turn the request is dropped and no question opens, although the siege is over.
  battle->mCurrUnit = nullptr;
  panel->RequestLeave(nullptr);
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  battle->mCurrUnit = heroUnit;
  // At an ordinary place a single confirmation is enough, and leaving works without a point.
  panel->RequestLeave(nullptr);
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  ctl->tipLayout->btnY->Click();
  EXPECT_TRUE(battle->IsBattleEnded());
}

TEST_F(BtlUIHandleTest, HoldingThePostWithoutAPointIsSkippedWithATip) {
  Begin(BtlInfo::Type::Normal, "洛阳城");
  // Under another owner the request opens a list of choices instead of the plain question.
  battle->ctyInfo->owner = "别派";
  panel->RequestLeave(nullptr);
  ASSERT_TRUE(ctl->sltLayout->IsShown());
  // Choice 2 is holding the post. It needs a confirmation of its own, and only after that is the
  // missing point noticed, so the hero gets no post and the battle goes on.
  ctl->sltLayout->Choose(2);
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  ctl->tipLayout->btnY->Click();
  EXPECT_FALSE(heroUnit->isZhanDian);
  EXPECT_EQ(TipText(), BtlUIHandle::kNoPostTip);
  EXPECT_FALSE(battle->IsBattleEnded());
  // With a stronghold whose guards are gone, one plain confirmation.
  battle->jdHandler = std::make_shared<JdHandler>(battle);
  battle->jdHandler->guardsPresent = false;
  panel->RequestLeave(Point("ping_east"));
  EXPECT_TRUE(ctl->tipLayout->IsSelectShowing());
}

// For x = -500, p is 220 and (220 - 360 + 48) / 720 is negative, so the value stops at 0; for x =
// 500 it would be 908 / 720 and stops at 1. For y = 0, q is 640 and the view drops by 273 / 450.
TEST_F(BtlUIHandleTest, ScrollingFollowsThePointAcrossTheMap) {
  Begin();
  engine::Device::Get().SetScreenSize(720, 1280);
  battle->contentTr->SetSize({1440, 1280});
  struct Row {
    float x, y, h, v;
  };
  // p = x + 720; m = (1280 - 450) / 2 = 415; points are 96 wide and high.
  // q = |y - 640|: near the middle the view stays at 1, far below it drops to 0.
  for (const Row& r : {Row{-500, 640, 0.0f, 1.0f}, Row{500, 0, 1.0f, 1.0f - (640 - 415 + 48) / 450.0f},
                       Row{0, 300, (720 - 360 + 48) / 720.0f, 1.0f}, Row{0, -300, (720 - 360 + 48) / 720.0f, 0.0f}}) {
    BtlMapPoint* p = Point("ping_b");
    // One point is moved about for all rows, so the scrolling must read its position at the time
    // of the call.
    p->GetObject()->SetLocalPosition({r.x, r.y, 0});
    panel->ScrollToPoint(p);
    EXPECT_NEAR(battle->scrolH->Value(), r.h, 1e-5f) << r.x;
    EXPECT_NEAR(battle->scrolV->Value(), r.v, 1e-5f) << r.y;
  }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The AI plays the hero from its first turn; two seeded sides of three fight to the end.
class AutoBattleTest : public BtlUIHandleTest {
 protected:
  // What two runs are compared by. The defaulted equality covers every field, so one added later
  // joins the comparison by itself.
  struct Outcome {
    bool ended;
    int round;
    int heroHp;
    int heroExp;
    friend bool operator==(const Outcome&, const Outcome&) = default;
  };
  Outcome Run(int64_t clock) {
    // The fixed clock is what makes the runs repeatable: the same value must lead to the same
    // battle.
    engine::Device::Get().UseManualClock(clock);
    // The same hero each time: the first battle's kills raise its level, and the health it
    // ends with is where the next battle starts.
    hero->SetLevel(1);
    hero->hpPercent = 100;
    hero->SetHpPoints(3000, true);
    hero->exp = 0;
    hero->atkPoints = 60;
    // Only added when the bag is empty: the second run finds the first one's sword still carried,
    // and another would make the runs differ.
    if (hero->bag->carriedItems.empty()) hero->bag->carriedItems.push_back(Weapon(SkillEnum::Jian));
    auto info = Info(BtlInfo::Type::Normal, "某地");
    const std::string generic = BtlInfo::GenericKey("某地");
    // Two generic fighters join the hero's group, which makes three, against the three of the
    // enemy group added next.
    info->groups[0]->insert(info->groups[0]->end(), 2, generic);
    info->AddEnemyGroup(BtlInfo::KeyList(3, generic));
    // Bounds the fight, so that two sides unable to beat each other still come to an end.
    info->roundLimit = 40;
    battle->StartBattle(info);
    int frames = 0;
    // The hero appears only some frames into the battle, and automatic play cannot start before
    // that.
    for (; frames < 600 && !battle->mHero; ++frames) Frames();
    // A round of -1 marks a hero that never appeared; the test then fails on its checks instead of
    // going on without one.
    if (!battle->mHero) return {false, -1, 0, 0};
    panel->StartAutoBattle();
    // The frame count runs on from the wait above. The limit is 72000 frames in all, so a battle
    // that hangs fails the test and does not block it.
    for (; frames < 60 * 60 * 20 && !battle->IsBattleEnded(); ++frames) Frames();
    return {battle->IsBattleEnded(), battle->round, hero->GetCurrentHp(), hero->exp};
  }
};

TEST_F(AutoBattleTest, AHeadlessAutomaticBattleEndsAndTheSameSeedPlaysTheSameTwice) {
  const Outcome first = Run(1767100000000);
  EXPECT_TRUE(first.ended) << first.round;
  EXPECT_GE(first.round, 1);
  // Runs on the same fixture as the first, so state that Run fails to reset would show up here as
  // a different outcome.
  const Outcome second = Run(1767100000000);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game::test
