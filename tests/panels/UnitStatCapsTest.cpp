// The unit screen of the second mode: each stat's step button stops at that stat's cap for the
// playthrough, exactly at the first value at or above it, and a refused step costs nothing.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PanelTestSupport.h"
#include "core/GameCtl2.h"
#include "core/RunState.h"
#include "data/Team.h"
#include "engine/Device.h"
#include "engine/SceneManager.h"
#include "game/GameCtl2Scene.h"
#include "panels/UnitStatsPanel.h"

namespace game::test {
namespace {

// Drives the unit panel through the loaded scene, one table row at a time. The playthrough number
// goes into RunState, the UnitInfo_Open message opens the panel, and the stat's button is clicked
// until the tip layer shows a text. That tip is both the stop signal of the click loop and a
// checked result, so it is closed before the refused click and before the next row. SetUp keeps
// raw pointers into the scene and a shared hold on the team.
class UnitStatCapsTest : public ResetTest {
 protected:
  void SetUp() override {
    engine::Device::Get().UseManualClock(1767225600LL * 1000);
    RegisterSecondModeScene();
    engine::SceneManager::LoadScene(std::string(kSecondSceneName));
    Frame();
    Frame();
    auto* root = engine::Object::FindPath("Canvas/GameCtl2");
    ASSERT_TRUE(root);
    ctl2 = root->GetComponent<GameCtl2>();
    team = ctl2->GetTeam();
    ASSERT_TRUE(team && !team->members.empty());
    stats = dynamic_cast<UnitStatsPanel*>(ctl2->unitInfoLayout.Get());
    ASSERT_TRUE(stats);
    // A tip still open here would make Tips() non-empty and end the click loop before its first
    // click.
    ctl2->tipLayout->Close(true);
  }
  static void Frame() { engine::Engine::Get().Step(1.0 / 60); }
  std::string Tips() const { return ctl2->tipLayout->IsShowing() ? ctl2->tipLayout->ContentText() : std::string(); }

  GameCtl2* ctl2 = nullptr;
  std::shared_ptr<Team> team;
  UnitStatsPanel* stats = nullptr;
};

TEST_F(UnitStatCapsTest, EachStepButtonStopsAtItsStatsCapForThePlaythrough) {
  struct Row {
    int stat;
    int playthrough;
    int cap;
  };
  // The first stat starts at 900 and gains 400 per playthrough, the others start at 90 and gain
  // 40: stat 1 in playthrough 2 gives 90 + 2 * 40 = 170.
  const Row rows[] = {{0, 0, 900}, {1, 0, 90}, {2, 0, 90}, {3, 0, 90}, {0, 1, 1300}, {1, 2, 170}, {3, 1, 130}};
  for (const Row& row : rows) {
    RunState::GetInstanceRun().zhouMu = std::to_string(row.playthrough);
    MsgCenter::GetInstance().Post(MsgCenter::Type::UnitInfo_Open);
    ASSERT_TRUE(stats->IsShown());
    auto unit = stats->selectedUnit;
    ASSERT_TRUE(unit);
    engine::Button* const buttons[] = {stats->btnHP.Get(), stats->btnATK.Get(), stats->btnDEF.Get(),
                                       stats->btnSPD.Get()};
    // Same order as buttons, so one index picks the button and the value it raises. The lambdas
    // hold the loop's own unit by reference and must not outlive this pass.
    const std::function<int()> values[] = {[&] { return unit->GetMaxHp(); }, [&] { return unit->GetStat1(); },
                                           [&] { return unit->GetBaseStat2(); }, [&] { return unit->GetBaseStat3(); }};
    const auto value = values[row.stat];
    ASSERT_LT(value(), row.cap) << row.stat;
    team->sxd = "1000000000";
    // The limit of 5000 ends the loop if no tip comes; the comparison below then fails on an empty
    // text.
    for (int taps = 0; taps < 5000 && Tips().empty(); ++taps) buttons[row.stat]->Click();
    EXPECT_EQ(Tips(), std::string(UnitStatsPanel::kCapTip) + std::to_string(row.cap)) << row.stat;
    EXPECT_GE(value(), row.cap) << row.stat << " playthrough " << row.playthrough;
    ctl2->tipLayout->Close(true);
    const int points = team->GetNumberText16();
    buttons[row.stat]->Click();
    EXPECT_EQ(team->GetNumberText16(), points) << "a refused step costs nothing";
    ctl2->tipLayout->Close(true);
    // One step less: taken back, the stat is below the cap again.
    switch (row.stat) {
      // Taking one step back proves the stop was not late: at a cap of 90, 90 goes back to 89 and
      // passes, while 91 would go back to 90 and fail.
      case 0:
        unit->AddMaxHpPoints(-4, false);
        break;
      case 1:
        unit->AddBaseStatPoints1(-1);
        break;
      case 2:
        unit->AddBaseStatPoints2(-1);
        break;
      default:
        unit->AddBaseStatPoints3(-1);
        break;
    }
    EXPECT_LT(value(), row.cap) << row.stat << " playthrough " << row.playthrough;
    stats->Hide();
  }
  // The run state is shared and the last row leaves "1" in it.
  RunState::GetInstanceRun().zhouMu = "0";
}

}  // namespace
}  // namespace game::test
