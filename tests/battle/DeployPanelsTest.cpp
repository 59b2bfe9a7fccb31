/*
 * Opens the battle preparation panels on a bare controller and canvas, then drives them by
 * messages, button clicks and direct heal calls. The panels, the controller and the tests work on
 * one shared team, so a click or a heal shows at once in the members' flags, HP and food. A test
 * first fills the team with Members, then sends the opening message that builds the rows, and only
 * then looks rows up. Results are read from the tip text, the recorded posts and the run's set of
 * changed units, and one test saves and reloads to see that healing lasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DeployPanel.h"
#include "battle/TeamPickPanel.h"
#include "battle/UnitAttrPanel.h"
#include "battle/UnitPickGrid.h"
#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "core/TipLayout.h"
#include "data/Bag.h"
#include "data/SkillBookItem.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "skills/SkillFactory.h"
#include "story/TowerTrialScript.h"
#include "support/GameReset.h"
#include "support/PostRecorder.h"
#include "world/PersonFactory.h"

namespace game {
namespace {

using Type = MsgCenter::Type;

class DeployPanelsTest : public test::ResetTest {
 protected:
  void SetUp() override {
    engine::Object* root = engine::Object::Create("GameCtl2");
    ctl = root->AddComponent<GameCtl2>();
    canvas = root->CreateChild("Canvas");
    ctl->tipLayout = TipLayout::Build(canvas);
    ctl->team = RunState::GetInstanceRun().GetTeam();
    // The fixture holds the same team object as the controller, so food and wounds set by a test
    // are what the panels see.
    team = ctl->team;
    deploy = DeployPanel::Build(canvas, "battleSelectLayout", ctl);
    pick = TeamPickPanel::Build(canvas, "recoveryLayout", ctl);
  }
  // Members up to n (the run's leader first).
  void Members(int n) {
    // Counts from the present size, so n is the total wanted, not the number to add; a team
    // already that large gets nobody new.
    for (int i = static_cast<int>(team->members.size()); i < n; ++i) {
      auto unit = PersonFactory::GetPersonFactory().MakePerson("hero_b", "", 0, -1);
      ASSERT_TRUE(unit);
      // The added members are all made from the same template, so each gets its own id by index;
      // the reload test looks members up by it.
      unit->unitId = "m" + std::to_string(i);
      team->AddMember(unit);
    }
    for (const auto& u : team->members) {
      // Applied to the members already there as well, so the wounds the tests inflict leave
      // everyone alive.
      u->SetHpPoints(300, true);
      ASSERT_GT(u->GetMaxHp(), 60);
    }
  }
  std::shared_ptr<UnitData> Member(int i) const { return team->members[static_cast<size_t>(i)]; }
  void Wound(int i, int missing) {
    auto u = Member(i);
    u->SetHp(u->GetMaxHp() - missing);
  }
  std::string Tip() const {
    // The tip text may hold several lines, with the newest last. Only the part after the last line
    // break is returned, or the whole text if there is none.
    const std::string& text = ctl->tipLayout->textContent->text;
    const size_t cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
  }
  static engine::Button* Toggle(engine::Object* row) {
    return row->Find(std::string(DeployPanel::kRowToggle))->GetComponent<engine::Button>();
  }

  GameCtl2* ctl = nullptr;
  engine::Object* canvas = nullptr;
  std::shared_ptr<Team> team;
  DeployPanel* deploy = nullptr;
  TeamPickPanel* pick = nullptr;
  test::PostRecorder posts;
};

TEST_F(DeployPanelsTest, ARebuildKeepsTheFirstThreeDeployedInListOrder) {
  Members(5);
  // Four are flagged for three places. Opening keeps members 0 to 2 and clears the flag of member
  // 3, who joins member 4 in the reserve list.
  for (int i = 0; i < 4; ++i) Member(i)->chuZhan = true;
  deploy->OnPanelMessage(Type::Team_Open, {});
  EXPECT_TRUE(deploy->IsShown());
  EXPECT_TRUE(deploy->IsTeamMode());
  EXPECT_EQ(deploy->chuZhanTr->ChildCount(), 3u);
  EXPECT_EQ(deploy->teamTr->ChildCount(), 2u);
  EXPECT_FALSE(Member(3)->chuZhan);

  // The row is remembered so that later checks can tell a moved row from a newly built one.
  engine::Object* reserve = deploy->RowOf(Member(3));
  Toggle(reserve)->Click();  // the row above is full
  EXPECT_EQ(Tip(), DeployPanel::kFullTip);
  EXPECT_FALSE(Member(3)->chuZhan);
  // Sending one member back frees a place, so the click that was refused before now succeeds and
  // moves the same row up.
  Toggle(deploy->RowOf(Member(0)))->Click();
  Toggle(reserve)->Click();
  EXPECT_TRUE(Member(3)->chuZhan);
  EXPECT_FALSE(Member(0)->chuZhan);
  EXPECT_EQ(reserve->Parent(), deploy->chuZhanTr.Get());
  EXPECT_TRUE(RunState::GetInstanceRun().unitListDirty);

  // Rows are kept until Team_Refresh.
  deploy->Hide();
  deploy->OnPanelMessage(Type::Team_Open, {});
  EXPECT_EQ(deploy->RowOf(Member(3)), reserve);
  // Another opening alone reuses the rows; after this message the next opening makes new ones.
  deploy->OnPanelMessage(Type::Team_Refresh, {});
  deploy->Hide();
  deploy->OnPanelMessage(Type::Team_Open, {});
  EXPECT_NE(deploy->RowOf(Member(3)), reserve);
}

TEST_F(DeployPanelsTest, TheStartChecksTheDeployedRowsForItsBattle) {
  Members(2);
  Member(0)->chuZhan = true;
  Member(1)->chuZhan = true;
  const auto battle = std::make_shared<int>(7);
  // The same panel now serves a battle for one fighter, so two deployed members must be refused.
  deploy->OnPanelMessage(Type::Action_PreSingleBattle, battle);
  EXPECT_FALSE(deploy->IsTeamMode());
  deploy->btnStart->Click();
  EXPECT_EQ(Tip(), DeployPanel::kSingleTip);
  EXPECT_EQ(posts.Count(Type::Action_StartBattle), 0);

  // With both sent back the start is refused for the opposite reason, with its own tip.
  Toggle(deploy->RowOf(Member(0)))->Click();
  Toggle(deploy->RowOf(Member(1)))->Click();
  deploy->btnStart->Click();
  EXPECT_EQ(Tip(), DeployPanel::kNoneTip);

  Toggle(deploy->RowOf(Member(1)))->Click();
  // Taken just before the start, so only a post made by the start itself could change it. Closing
  // the panel this way must not also continue the chapter.
  const int continues = posts.Count(Type::Chapter_Continue);
  deploy->btnStart->Click();
  ASSERT_EQ(posts.Count(Type::Action_StartBattle), 1);
  EXPECT_FALSE(deploy->IsShown());
  EXPECT_EQ(posts.Count(Type::Chapter_Continue), continues);  // the battle goes on
}

// 5 HP a food, the cost rounded up and capped at the food held; the healed member is saved.
TEST_F(DeployPanelsTest, DeploymentHealingSpendsFoodForFiveHpEach) {
  Members(1);
  deploy->OnPanelMessage(Type::Team_Open, {});
  auto unit = Member(0);
  const int max = unit->GetMaxHp();
  // Healing 23 HP would take 23 / 5 rounded up, 5 food, but only 2 are held: 10 HP come back and
  // 13 stay missing.
  Wound(0, 23);
  team->food = "2";
  deploy->OnUnitHeal(unit);
  EXPECT_EQ(unit->GetCurrentHp(), max - 13);
  EXPECT_EQ(team->GetNumberText11(), 0);
  EXPECT_EQ(Tip(), std::string(DeployPanel::kHealHead) + "2" + std::string(DeployPanel::kHealTail));
  EXPECT_EQ(RunState::GetInstanceRun().changedUnits.count(unit), 1u);
  deploy->OnUnitHeal(unit);
  EXPECT_EQ(Tip(), DeployPanel::kNoFoodTip);

  // With enough food the same wound costs 5. That pays for 25 HP, but HP stops at the maximum, and
  // 10 - 5 leaves 5 food.
  Wound(0, 23);
  team->food = "10";
  deploy->OnUnitHeal(unit);
  EXPECT_EQ(unit->GetCurrentHp(), max);
  EXPECT_EQ(team->GetNumberText11(), 5);
  auto* slider = deploy->RowOf(unit)->Find(std::string(DeployPanel::kRowHp))->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

  // The single heal ignores a wound of 1 HP, while the one-key heal treats it and pays a whole
  // food for it, 5 down to 4.
  Wound(0, 1);
  deploy->OnUnitHeal(unit);  // missing 1: nothing
  EXPECT_EQ(team->GetNumberText11(), 5);
  deploy->OnOneKeyHeal();  // the one-key heal takes it
  EXPECT_EQ(team->GetNumberText11(), 4);
  EXPECT_EQ(unit->GetCurrentHp(), max);

  Wound(0, 20);
  TowerTrialScript::runActive = true;
  deploy->OnUnitHeal(unit);
  EXPECT_EQ(Tip(), DeployPanel::kTrialTip);
  // Cleared first, so that the next refusal can come only from the other switch. Neither refusal
  // may cost food, which the last check confirms.
  TowerTrialScript::runActive = false;
  GameGlobals::healAllowed = false;
  deploy->OnOneKeyHeal();
  EXPECT_EQ(Tip(), DeployPanel::kHealOffTip);
  EXPECT_EQ(team->GetNumberText11(), 4);
}

TEST_F(DeployPanelsTest, TheRecoveryPanelHealsTenHpAFoodUntilTheFoodRunsOut) {
  Members(2);
  pick->OnPanelMessage(Type::Recovery_Open, {});
  EXPECT_EQ(pick->teamTr->ChildCount(), 2u);
  Wound(0, 50);
  Wound(1, 50);
  // 3 food give 30 HP, all to the first member in the list: 50 - 30 leaves 20 missing, and the
  // second member gets nothing.
  team->food = "3";
  pick->OnOneKeyHeal();
  EXPECT_EQ(Member(0)->GetMaxHp() - Member(0)->GetCurrentHp(), 20);
  EXPECT_EQ(Member(1)->GetMaxHp() - Member(1)->GetCurrentHp(), 50);
  EXPECT_EQ(Tip(), std::string(TeamPickPanel::kHealHead) + "3" + std::string(TeamPickPanel::kHealTail));
}

// The food is spent either way, so the healing must be saved as the deployment panel's is;
// the saved form keeps HP as the stored percent.
TEST_F(DeployPanelsTest, HealedHpSurvivesAFlushAndReloadFromBothPanels) {
  Members(2);
  for (int i = 0; i < 2; ++i) {
    Wound(i, 200);  // 100 of 300 left, as a battle's end stores it
    // 100 of 300 is stored as 33 percent. A heal that changed only the current HP would be lost on
    // reload.
    Member(i)->StorePoolPercent();
  }
  // The wounded state is written first, so a heal that was not saved would come back as that low
  // percent.
  RunState::GetInstanceRun().changedUnits.insert(team->members.begin(), team->members.end());
  RunState::GetInstanceRun().FlushPendingPrefs();
  team->food = "10";
  pick->OnPanelMessage(Type::Recovery_Open, {});
  pick->OnUnitHeal(Member(0));  // 100 HP
  // The first heal used up all ten food, so the second panel needs its own supply.
  team->food = "10";
  deploy->OnPanelMessage(Type::Team_Open, {});
  deploy->OnUnitHeal(Member(1));  // 50 HP
  const std::string id0 = Member(0)->unitId, id1 = Member(1)->unitId;
  RunState::GetInstanceRun().FlushPendingPrefs();
  test::SimulateRestart();
  // Fetched again because the fixture's pointer still refers to the team from before the restart.
  auto back = RunState::GetInstanceRun().GetTeam();
  ASSERT_TRUE(back->FindMember(id0) && back->FindMember(id1));
  // 200 of 300 is 66.6 percent, stored as 66; the other member has 150 of 300, exactly 50.
  EXPECT_EQ(back->FindMember(id0)->hpPercent, 66);
  EXPECT_EQ(back->FindMember(id1)->hpPercent, 50);
  // HP is rebuilt from the percent: 66 percent of 300 is 198, so the rounding costs 2 of the 200
  // HP.
  back->FindMember(id0)->ResetBattleState(false);
  EXPECT_EQ(back->FindMember(id0)->GetCurrentHp(), 198);
}

TEST_F(DeployPanelsTest, TheLearnerGridLeavesOutWhoKnowsTheSkill) {
  Members(2);
  auto grid = UnitPickGrid::Build(canvas, "learnLayout", ctl);
  const std::string skill = "三绝剑法";
  team->GetBag().AddItemById(skill, 2);
  auto book = team->GetBag().FindItemInList4Alt(skill, 1);
  ASSERT_TRUE(book);
  // Learned before the grid opens, since the grid picks its candidates on opening. That leaves one
  // entry, member 1.
  Member(0)->LearnSkill(SkillFactory::CreateSkillByText(skill, 1));
  grid->OnPanelMessage(Type::SkillLearn_Open, book);
  ASSERT_EQ(grid->unitTr->ChildCount(), 1u);
  // One click teaches the skill, uses up one of the two books, marks the learner for saving and
  // closes the grid.
  grid->unitTr->Child(0)->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(Member(1)->HasSkill(skill));
  EXPECT_EQ(book->count, 1);
  EXPECT_EQ(RunState::GetInstanceRun().changedUnits.count(Member(1)), 1u);
  EXPECT_FALSE(grid->IsShown());
}

TEST_F(DeployPanelsTest, TheAttributePanelShowsTheMember) {
  Members(1);
  auto attrs = UnitAttrPanel::Build(canvas, "otherUnitInfoLayout", ctl);
  auto unit = Member(0);
  // Set before the panel opens, because the texts are filled in from the record when the message
  // arrives; the value is the index into the label table.
  unit->sex = 1;
  attrs->OnPanelMessage(Type::OtherUnitInfo_Open, unit);
  EXPECT_TRUE(attrs->IsShown());
  EXPECT_EQ(attrs->textHP->text, std::string(UnitAttrPanel::kHpLabel) + std::to_string(unit->GetMaxHp()));
  EXPECT_EQ(attrs->textSPD->text, std::string(UnitAttrPanel::kSpdLabel) + std::to_string(unit->GetStat3()));
  EXPECT_EQ(attrs->textSex->text, std::string(UnitAttrPanel::kSexLabel) + std::string(UnitAttrPanel::kSexTexts[1]));
}

}  // namespace
}  // namespace game
