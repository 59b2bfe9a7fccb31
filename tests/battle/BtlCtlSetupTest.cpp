/*
 * Checks how a battle is set up and cleared away: which place of the map is shown, which sides,
 * handlers and persons it gets, and how messages act on it. A test usually fills a description
 * from Info, calls StartBattle and reads the controller's fields directly. Messages are mostly
 * handed to OnCtlMessage by hand, as this fixture registers no listener. Points exist once
 * StartBattle has chosen a place, so units are put on them after that call, and tests with several
 * battles call EndBattle in between to see what is cleared and what is kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleSceneSupport.h"
#include "battle/BtlGroup.h"
#include "battle/BtlNpc.h"
#include "battle/JumpText.h"
#include "core/ConfirmDialogRequest.h"
#include "core/JumpColors.h"
#include "core/MoreSelectDlg.h"
#include "core/TipLayout.h"
#include "data/EquipItem.h"
#include "engine/Button.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "missions/CgHandler.h"
#include "missions/CgHandlerGuide.h"
#include "missions/CmpHandler.h"
#include "missions/HdHandler.h"
#include "missions/JdHandler.h"
#include "missions/MpHandler.h"
#include "story/Task.h"
#include "support/PostRecorder.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Kind = BtlInfo::Type;
using MsgType = MsgCenter::Type;

class BtlCtlSetupTest : public BattleSceneTest {
 protected:
  // Null stands both for a unit without a JumpText and for one whose JumpText has floated nothing
  // yet.
  static engine::Text* LastJump(BtlUnit* u) {
    auto* jt = u->GetObject()->GetComponent<JumpText>();
    FloatingNumberB* newest = jt != nullptr ? jt->Newest() : nullptr;
    return newest != nullptr ? newest->num.Get() : nullptr;
  }
};

TEST_F(BtlCtlSetupTest, APlaceWithoutAMapUsesTheFirstMatchingFallback) {
  struct Row {
    const char* place;
    const char* map;
  };
  // The map follows from a part of the name, and the first match wins: 山城 holds both 山 and 城 and
  // gets the city map, while 华山 gets the mountain. 长安 lacks the 城 and falls to the default, as
  // does the empty name.
  const Row rows[] = {{"洛阳城", "map_city"}, {"山城", "map_city"},    {"青石镇", "镇"},     {"华山", "map_mountain"},
                      {"黑风寨", "map_camp"}, {"铁堡", "map_camp"},    {"幽谷", "map_wild"}, {"竹林", "map_wild"},
                      {"桃花岛", "map_wild"}, {"长安", "map_default"}, {"", "map_default"}};
  for (const Row& row : rows) {
    EXPECT_EQ(BtlCtl::FallbackPlaceName(row.place), row.map) << row.place;
    engine::Object* place = battle->FindPlaceObject(row.place);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Name(), row.map);
  }
  // A place with a map of its own takes it, and every fallback object exists.
  EXPECT_EQ(battle->FindPlaceObject(std::string(kGuideTowerPlace))->Name(), kGuideTowerPlace);
  for (const auto& fallback : BtlCtl::kFallbackPlaces) EXPECT_NE(battle->map->Find(fallback.place), nullptr);
}

TEST_F(BtlCtlSetupTest, StartingFormsTheSidesOnThePlacesMapAndDeclaresRoundOne) {
  auto info = Info();
  info->AddEnemyGroup({"e1", "e2"});
  info->AddOccupants({"o1"});
  // Labels are indexed like the description's groups. Info already brings group 0, so the group
  // added above is number 1 and becomes side 2, behind the occupants at 0.
  info->groupLabels[1] = "青城派";
  battle->StartBattle(info);

  EXPECT_TRUE(battle->GetObject()->ActiveSelf());
  EXPECT_EQ(battle->mInfo, info);
  EXPECT_EQ(battle->placeTr->Name(), "map_default");
  EXPECT_TRUE(battle->placeTr->ActiveSelf());
  EXPECT_EQ(battle->scenerys.size(), 8u);
  for (const auto& p : battle->scenerys) EXPECT_EQ(p->btlCtl.Get(), battle);
  EXPECT_EQ(battle->FindEntryPoint()->GetObject()->Name(), "ping_west");
  EXPECT_EQ(battle->textPlace->text, "某地");
  EXPECT_EQ(battle->textRound->text, BtlCtl::kFirstRoundText);
  EXPECT_EQ(battle->ctyInfo, info->cityInfo);
  EXPECT_EQ(battle->round, 1);
  EXPECT_TRUE(battle->mIsNewRound);
  EXPECT_TRUE(battle->btnTouXiang->GetObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(battle->velocity, 40.0f);  // a twentieth of the anchors' distance

  ASSERT_EQ(battle->allGroup.size(), 3u);
  EXPECT_EQ(battle->allGroup[0], battle->orgGroup);
  // Equal pointers mean that side and description share one list, so a key taken off the reserve
  // is gone from the description too.
  EXPECT_EQ(battle->orgGroup->reserve, info->placeUnits);  // the description's own list
  EXPECT_EQ(battle->allGroup[1]->reserve, info->groups[0]);
  EXPECT_EQ(battle->allGroup[2]->label, "青城派");
  std::set<std::string> tags;
  for (const auto& side : battle->allGroup) tags.insert(side->tag);
  EXPECT_EQ(tags.size(), 3u);
  // Each side takes one tag from a pool of 30, so three sides leave 27. The 28 in the second
  // battle, with two sides, shows that the pool is filled afresh.
  EXPECT_EQ(battle->groupTagPool.size(), 27u);

  // A second battle: fresh tags, empty lists, its own place.
  battle->EndBattle();
  EXPECT_FALSE(battle->GetObject()->ActiveSelf());
  EXPECT_FALSE(battle->msgTipTr->ActiveSelf());
  battle->StartBattle(Info(Kind::Normal, std::string(kGuideTowerPlace)));
  EXPECT_EQ(battle->groupTagPool.size(), 28u);
  EXPECT_EQ(battle->allGroup.size(), 2u);
  // The count is that of the new place alone; points of the first battle's map must not stay in
  // the list.
  EXPECT_EQ(battle->scenerys.size(), 7u);
  EXPECT_FALSE(battle->map->Find("map_default")->ActiveSelf());
  EXPECT_FALSE(battle->btnTouXiang->GetObject()->ActiveSelf());
}

// A sect's home keeps its posts: its persons stand there again at every later battle there,
// also when the home is entered after an infiltration; broken into, its people are guards.
TEST_F(BtlCtlSetupTest, TheHomesPersonsStandAtTheirPostsAtEveryBattleThere) {
  const std::string home(SectMgr::kSectKeys[1]);
  battle->StartBattle(Info(Kind::Normal, home));
  const size_t standing = battle->npcs.size();
  // Without this, an empty home would pass the comparisons below as 0 against 0.
  ASSERT_GT(standing, 0u);
  for (Kind kind : {Kind::Normal, Kind::JinRu, Kind::QianRu}) {
    battle->EndBattle();
    Frames(2);
    battle->StartBattle(Info(kind, home));
    Frames(2);
    EXPECT_EQ(battle->npcs.size(), kind == Kind::QianRu ? 0u : standing) << static_cast<int>(kind);
    size_t shown = 0;
    // Counts the objects in the scene as well as the list, so persons left over from an earlier
    // battle would show up as a surplus.
    for (engine::Object* child : battle->npcTr->Children()) shown += child->GetComponent<BtlNpc>() != nullptr ? 1 : 0;
    EXPECT_EQ(shown, battle->npcs.size()) << static_cast<int>(kind);
  }
}

TEST_F(BtlCtlSetupTest, EachKindGetsItsHandlerSlot) {
  struct Row {
    Kind kind;
    bool cg, cmp, hd, jd;
  };
  // A kind fills at most one of these four slots; Normal and GMF fill none.
  const Row rows[] = {
      {Kind::Normal, false, false, false, false},    {Kind::GongDa, true, false, false, false},
      {Kind::JiuYuan, true, false, false, false},    {Kind::LeiTai, false, true, false, false},
      {Kind::WeiBu, false, true, false, false},      {Kind::TZLZ, false, false, true, false},
      {Kind::ChuangGuan, true, false, false, false}, {Kind::LJ, false, false, true, false},
      {Kind::DiJudian, false, false, false, true},   {Kind::ZDJD, false, false, false, true},
      {Kind::GMF, false, false, false, false},
  };
  for (const Row& row : rows) {
    battle->StartBattle(Info(row.kind));
    EXPECT_EQ(static_cast<bool>(battle->cgHandler), row.cg) << static_cast<int>(row.kind);
    EXPECT_EQ(static_cast<bool>(battle->cmpHandler), row.cmp) << static_cast<int>(row.kind);
    EXPECT_EQ(static_cast<bool>(battle->hdHandle), row.hd) << static_cast<int>(row.kind);
    EXPECT_EQ(static_cast<bool>(battle->jdHandler), row.jd) << static_cast<int>(row.kind);
    EXPECT_FALSE(battle->mpHandler);
    // The next row's empty slots hold only if this battle's handler is gone by then.
    battle->EndBattle();
  }
  // The guided battle adds its enemies before the sides exist and locks the hero's health.
  battle->StartBattle(Info(Kind::ChuangGuan, std::string(kGuideTowerPlace)));
  // A plain battle at this place has two sides; the guided one brings the third.
  EXPECT_EQ(battle->allGroup.size(), 3u);
  EXPECT_TRUE(hero->invulnerable);
  EXPECT_TRUE(ctl->isPauseTime);
  EXPECT_TRUE(battle->cgHandler->anchor);
  // The newest opening line is this battle's; the earlier guided battles queued theirs too.
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  EXPECT_EQ(line->text, CgHandlerGuide::kOpeningLine);
  engine::Object* firstMarker = battle->cgHandler->anchor->Find(CgHandlerGuide::kMarkerNames[0]);
  // Paused by hand so that the click visibly lifts the pause, and with it shows the first marker.
  battle->SetPause(true);
  line->onClick();
  EXPECT_FALSE(battle->mIsPause);
  EXPECT_TRUE(firstMarker->ActiveSelf());
  // A line clicked after the battle ended finds no handler and resumes nothing.
  battle->EndBattle();
  battle->SetPause(true);
  // The shared pointer keeps the line and its click handler usable after the battle, as a line
  // still waiting in the queue would be.
  line->onClick();
  EXPECT_TRUE(battle->mIsPause);
}

TEST_F(BtlCtlSetupTest, AContestThatTakesTheStartOverStaysPausedUntilItResumes) {
  // The contest asks its question through this dialog, so it has to exist before the battle
  // starts.
  ctl->sltLayout = MoreSelectDlg::Build(canvas, "sltLayout");
  battle->StartBattle(Info(Kind::BiWu));
  EXPECT_TRUE(battle->mIsPause);
  // Two seconds without a choice show that the pause does not run out by itself.
  engine::Engine::Get().RunFor(2.0);
  EXPECT_TRUE(battle->mIsPause);
  ctl->sltLayout->OnChoice(0);
  EXPECT_FALSE(battle->mIsPause);
  // A pause set within the next half second is lifted too.
  battle->SetPause(true);
  engine::Engine::Get().RunFor(1.0);
  EXPECT_FALSE(battle->mIsPause);
  // Resume while not paused starts nothing.
  battle->Resume();
  // Had the call above begun another half second of lifting pauses, this pause would be gone after
  // the second that follows.
  battle->SetPause(true);
  engine::Engine::Get().RunFor(1.0);
  EXPECT_TRUE(battle->mIsPause);
}

TEST_F(BtlCtlSetupTest, TheStoredAutoFlagAloneMakesTheHeroFightByItself) {
  struct Row {
    int stored;  // -1: none stored
    bool automatic;
  };
  // Exactly 1 means automatic; 0, 2 and no stored value all leave the hero to the player.
  for (const Row& row : {Row{1, true}, Row{0, false}, Row{-1, false}, Row{2, false}}) {
    // A new store for each row keeps the last row's number from leaking in, which matters most for
    // the row that stores nothing.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    if (row.stored >= 0) engine::Prefs::Get().SetInt(std::string(BtlCtl::kAutoBattleKey), row.stored);
    battle->StartBattle(Info());
    // The first step fields the hero, which starts in the player's hands.
    Frames(1);
    ASSERT_TRUE(battle->mHero);
    EXPECT_FALSE(battle->IsHeroAuto());
    // The flag is applied in the steps after the fielding, so the hero's state is read again some
    // frames later.
    Frames(3);
    EXPECT_EQ(battle->IsHeroAuto(), row.automatic) << row.stored;
    battle->EndBattle();
  }
}

TEST_F(BtlCtlSetupTest, MessagesReachTheHeroThePanelAndTheDuelHandler) {
  battle->StartBattle(Info());
  // Before the hero is fielded nothing floats and nothing breaks.
  battle->OnCtlMessage(MsgType::Skill_LvUp, std::string("独孤九剑"));
  battle->OnCtlMessage(MsgType::Unit_LvUp, {});
  BtlUnit* unit = FieldHero(Point("ping_a"));
  // The level-ups from before the fielding were dropped, not saved up for the hero.
  EXPECT_EQ(LastJump(unit), nullptr);

  battle->OnCtlMessage(MsgType::Skill_LvUp, std::string("独孤九剑"));
  ASSERT_NE(LastJump(unit), nullptr);
  EXPECT_EQ(LastJump(unit)->text, std::string("独孤九剑") + BtlCtl::kLevelUpSuffix);
  EXPECT_EQ(LastJump(unit)->color, JumpColors::Orange);
  // A skill's level-up is drawn at 1.2 times the template's size, cut to a whole number.
  EXPECT_EQ(LastJump(unit)->fontSize, static_cast<int>(JumpText::kTemplateFontSize * 1.2f));
  battle->OnCtlMessage(MsgType::Unit_LvUp, {});
  // A unit's level-up carries no name, so the suffix stands alone. It also refreshes the unit's
  // stats once, and Status_All below adds the second refresh.
  EXPECT_EQ(LastJump(unit)->text, BtlCtl::kLevelUpSuffix);
  EXPECT_EQ(LastJump(unit)->color, JumpColors::Yellow);
  EXPECT_EQ(unit->statRefreshes, 1);
  battle->OnCtlMessage(MsgType::Status_All, {});
  EXPECT_EQ(unit->statRefreshes, 2);

  battle->OnCtlMessage(MsgType::Skill_Change, {});
  battle->OnCtlMessage(MsgType::Status_NuQi, {});
  // The skill change and the Status_NuQi message each refresh the skill texts once.
  EXPECT_EQ(battle->btlUIHandle->skillTextRefreshes, 2);
  BtlMapPoint* exit = Point("ping_east");
  battle->OnCtlMessage(MsgType::Battle_Leave, exit);
  EXPECT_EQ(battle->btlUIHandle->leavePoint.Get(), exit);
  battle->mCurrUnit = unit;
  battle->SetPause(true);  // no next turn begins
  battle->OnCtlMessage(MsgType::Round_End, {});
  // The end of a turn lets go of the acting unit even while the battle is paused.
  EXPECT_EQ(battle->mCurrUnit.Get(), nullptr);
  // This message creates the handler in the middle of a battle whose kind gave it none.
  battle->OnCtlMessage(MsgType::Battle_Exam, BtlInfo::KeyList{"exam"});
  ASSERT_TRUE(battle->mpHandler);
  EXPECT_TRUE(battle->mpHandler->examSide);

  // Through the hub and the city map's turn: a posted description starts a battle.
  battle->EndBattle();
  // Accepted while the battle screen is inactive, unlike the skill message further down.
  battle->OnCtlMessage(MsgType::Action_StartBattle, Info(Kind::Normal, "华山"));
  EXPECT_EQ(battle->placeTr->Name(), "map_mountain");
  battle->EndBattle();
  battle->OnCtlMessage(MsgType::Skill_Change, {});
  EXPECT_EQ(battle->btlUIHandle->skillTextRefreshes, 2);  // not while inactive
}

TEST_F(BtlCtlSetupTest, AFullMapGivesNoPointAndNothingIsFielded) {
  battle->StartBattle(Info());
  std::vector<BtlUnit*> standing;
  // One unit on each point fills the map, exits included, so even a search that allows exits finds
  // nothing.
  for (const auto& p : battle->scenerys) standing.push_back(Unit("x" + std::to_string(standing.size()), p.Get()));
  EXPECT_EQ(battle->PickRandomFreePoint(true), nullptr);
  const size_t units = battle->allUnits.size();

  BtlGroup& side = *battle->allGroup[1];
  side.reserve->assign({"late"});
  // A failed fielding must leave no trace: the key stays in the reserve and no unit is added to
  // the side, the battle or the waiting list.
  EXPECT_FALSE(side.TrySpawnFromReserve(false, false, nullptr));
  EXPECT_EQ(*side.reserve, (BtlInfo::KeyList{"late"}));
  EXPECT_TRUE(side.units.empty());
  EXPECT_EQ(battle->allUnits.size(), units);
  EXPECT_TRUE(battle->preUnits.empty());

  BtlMapPoint* at = standing[0]->place.Get();
  // Moving to no point at all, as a pick on a full map would ask for, leaves the unit where it
  // was, with the links between unit and point intact both ways.
  standing[0]->MoveToPlace(nullptr);
  EXPECT_EQ(standing[0]->place.Get(), at);
  EXPECT_EQ(at->standUnit.Get(), standing[0]);

  // One point freed: the key is fielded there, and exits are left out when asked.
  BtlMapPoint* exit = Point("ping_east");
  exit->ClearUnit();
  // The one free point is an exit, so a search without exits still comes back empty.
  EXPECT_EQ(battle->PickRandomFreePoint(false), nullptr);
  EXPECT_EQ(battle->PickRandomFreePoint(true), exit);
  EXPECT_TRUE(side.TrySpawnFromReserve(false, true, nullptr));
  EXPECT_TRUE(side.reserve->empty());
  ASSERT_EQ(side.units.size(), 1u);
  EXPECT_EQ(side.units[0]->place.Get(), exit);
  // A fielded unit takes its side's tag as id and not the key it was made from, here "late";
  // members of a side are thus known by a shared id.
  EXPECT_EQ(side.units[0]->id, side.tag);
}

TEST_F(BtlCtlSetupTest, PointSearchesTakeTheFirstMatchInMapOrder) {
  battle->StartBattle(Info(Kind::Normal, "华山"));
  EXPECT_EQ(battle->FindNamedPoint(), Point("fixedPoint"));
  // This map has neither a scenery point nor a training point of its own, so both searches give
  // null until the marker is added.
  EXPECT_EQ(battle->FindScenery(), nullptr);
  EXPECT_EQ(battle->FindTsBuildPoint(), nullptr);
  // A marker whose text names the training house marks a point too.
  engine::Object* marker = Point("shan_ridge")->GetObject()->CreateChild(std::string(BtlCtl::kTsMarkerChild));
  marker->CreateChild(std::string(BtlCtl::kTsMarkerText))
      ->AddComponent<engine::Text>(std::string(BtlCtl::kTsMarkerLabel));
  EXPECT_EQ(battle->FindTsBuildPoint(), Point("shan_ridge"));
  BtlMapPoint* exit = battle->FindFreeExitPoint();
  ASSERT_EQ(exit, Point("ping_pass"));
  // The search wants a free exit. With a unit on the only one it returns null and not the occupied
  // point.
  Unit("x", exit);
  EXPECT_EQ(battle->FindFreeExitPoint(), nullptr);
  battle->EndBattle();

  battle->StartBattle(Info(Kind::Normal, "洛阳城"));
  // Here the map's own training point answers, with no marker added.
  EXPECT_EQ(battle->FindTsBuildPoint(), Point("ping_train"));
  EXPECT_EQ(battle->FindNamedPoint(), nullptr);
  battle->EndBattle();
  battle->StartBattle(Info(Kind::Normal, "青石镇"));
  BtlMapPoint* mill = battle->FindScenery();
  ASSERT_EQ(mill, Point("scenery_mill"));
  // Scenery counts only while nobody stands on it, the same as with exits.
  Unit("y", mill);
  EXPECT_EQ(battle->FindScenery(), nullptr);
}

TEST_F(BtlCtlSetupTest, TaskItemsAreScatteredOverThePoints) {
  auto wanted = std::make_shared<Task>();
  wanted->itemType = 1;
  wanted->keyTargets = Task::Targets{{"k1", 2}, {"k2", 1}};
  auto other = std::make_shared<Task>();
  other->itemType = 2;
  other->keyTargets = Task::Targets{{"k3", 4}};
  // Set before the start, as the items are laid out while the battle is being set up.
  player->tasks = {wanted, other};
  battle->StartBattle(Info());
  size_t total = 0;
  for (const auto& p : battle->scenerys) {
    for (const auto& key : p->taskItems) {
      EXPECT_NE(key, "k3");
      ++total;
    }
  }
  // Two of k1 and one of k2 make 3. The four k3 belong to a task of another item type and must not
  // appear. Where each item lies is left open.
  EXPECT_EQ(total, 3u);
}

TEST_F(BtlCtlSetupTest, RebuildingItemButtonsKeepsTheSelectionElseTheFirstWeapon) {
  battle->StartBattle(Info());
  FieldHero(Point("ping_a"));
  auto pill = std::make_shared<ItemData>();
  pill->id = "pill";
  auto sword = std::make_shared<EquipItem>();
  sword->id = "sword";
  auto rope = std::make_shared<ItemData>();
  rope->id = "rope";
  hero->bag->carriedItems = {pill, sword, rope};

  // The rope is no weapon, but it is selected and still carried, so it stays selected.
  battle->mCurrItems = rope;
  battle->RebuildItemButtons();
  EXPECT_EQ(battle->mCurrItems, rope);
  EXPECT_EQ(battle->btlUIHandle->itemButtons.size(), 3u);
  EXPECT_EQ(battle->layoutItemsTr->ChildCount(), 3u);

  // The selected rope is gone, so the choice falls on the first weapon, the sword, although the
  // pill comes before it.
  hero->bag->carriedItems = {pill, sword};
  battle->RebuildItemButtons();
  EXPECT_EQ(battle->mCurrItems, sword);
  EXPECT_EQ(battle->btlUIHandle->itemButtons.size(), 2u);

  // With no weapon left there is nothing to fall back on and the selection becomes empty.
  hero->bag->carriedItems = {pill};
  battle->RebuildItemButtons();
  EXPECT_EQ(battle->mCurrItems, nullptr);

  // The rebuild depends on this flag: while it is false the call changes nothing, so the returned
  // sword is not selected.
  hero->bag->carriedChanged = false;
  hero->bag->carriedItems = {pill, sword};
  battle->RebuildItemButtons();
  EXPECT_EQ(battle->mCurrItems, nullptr);
}

TEST_F(BtlCtlSetupTest, AbandoningEndsTheBattleAndTravelsHome) {
  hero->menPai = "青城派";
  battle->StartBattle(Info());
  PostRecorder posts;
  battle->AbandonBattle();
  EXPECT_TRUE(battle->IsBattleEnded());
  EXPECT_FALSE(battle->GetObject()->ActiveSelf());
  ASSERT_EQ(posts.Count(MsgType::City_GetTo), 1);
  // Reads the last recorded message, so this also requires that the journey home is posted after
  // everything else.
  EXPECT_EQ(*PayloadAs<std::string>(posts.posts.back().payload), "青城派");
}

TEST_F(BtlCtlSetupTest, AtTheHomeSectTheHoldersTaskIsOfferedAndTheNextOneQueued) {
  hero->menPai = "青城派";
  ctl->tipLayout = TipLayout::Build(canvas, "tipLayout");
  auto task = std::make_shared<Task>();
  task->id = std::string(TaskManager::kFollowUpId);
  task->isDefinition = false;
  task->homeFlag = true;
  player->tasks = {task};
  // Stands in the scene outside the battle; it becomes the holder that receives the next task.
  auto* npc = canvas->CreateChild("npc")->AddComponent<BtlNpc>();

  // Away from the hero's sect no offer is made, though the task is already carried.
  battle->StartBattle(Info(Kind::Normal, "别处"));
  EXPECT_FALSE(ctl->tipLayout->IsShowing());
  battle->EndBattle();
  battle->holderNpc = npc;  // the end lets the last battle's holder go

  battle->StartBattle(Info(Kind::Normal, "青城派"));
  // The offer is looked for a frame after the start.
  Frames();
  ASSERT_TRUE(ctl->tipLayout->IsShowing());
  EXPECT_EQ(ctl->tipLayout->ContentText(), BtlCtl::kHomeTaskTip);
  // The tap hands the task in: it leaves the player's list, the holder gets the first id of the
  // chain, and the queue index moves to 1.
  ctl->tipLayout->OnTap();
  ASSERT_TRUE(npc->mTask);
  EXPECT_EQ(npc->mTask->id, TaskManager::GetTaskManager().chainIds[0]);
  EXPECT_TRUE(player->tasks.empty());
  EXPECT_EQ(player->taskQueueIndex, 1);
}

// The wave's attackers, sent by the main controller once the player chooses to fight, come
// in as a side of their own; a battle that is over takes none.
TEST_F(BtlCtlSetupTest, AWavesAttackersJoinTheRunningBattleAsASide) {
  auto info = Info();
  info->AddEnemyGroup({"e1"});
  battle->StartBattle(info);
  const size_t sides = battle->allGroup.size();
  battle->OnCtlMessage(MsgType::Battle_GRBeAtk, std::vector<std::string>{"w1", "w2"});
  ASSERT_EQ(battle->allGroup.size(), sides + 1);
  const auto& joined = battle->allGroup.back();
  EXPECT_EQ(*joined->reserve, (BtlInfo::KeyList{"w1", "w2"}));
  EXPECT_FALSE(joined->tag.empty());
  // The bound i + 1 stops before the newest side, which would otherwise be compared with itself,
  // and cannot wrap around as size() - 1 would on an empty list.
  for (size_t i = 0; i + 1 < battle->allGroup.size(); ++i) EXPECT_NE(battle->allGroup[i]->tag, joined->tag);

  // The special sect comes by its name: it labels the side and is no unit.
  battle->OnCtlMessage(MsgType::Battle_GRBeAtk, std::vector<std::string>{std::string(GameCtl::kSpecialWaveSect), "m1"});
  ASSERT_EQ(battle->allGroup.size(), sides + 2);
  EXPECT_EQ(battle->allGroup.back()->label, GameCtl::kSpecialWaveSect);
  EXPECT_EQ(*battle->allGroup.back()->reserve, (BtlInfo::KeyList{"m1"}));

  // A wave without attackers adds no side.
  battle->OnCtlMessage(MsgType::Battle_GRBeAtk, std::vector<std::string>{});
  EXPECT_EQ(battle->allGroup.size(), sides + 2);
  battle->EndBattle();
  // Counted again after the end, because ending the battle clears the sides.
  const size_t after = battle->allGroup.size();
  battle->OnCtlMessage(MsgType::Battle_GRBeAtk, std::vector<std::string>{"w3"});
  EXPECT_EQ(battle->allGroup.size(), after);
}

}  // namespace
}  // namespace game::test
