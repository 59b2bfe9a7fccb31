// The holdings screen: the upgrade prices by level, payment from every paying resource,
// the shortage tip, the per-minute GX text, the sect standings and the save on hide.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BtlCtl.h"
#include "core/Utils.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "panels/RecordPanelsFixture.h"
#include "panels/ZsLayout.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using U = PlayerData::Upgrade;

// Checks the upgrade prices and the gain per minute on a plain PlayerData, then the holdings
// screen that uses them. The screen is opened by the Zs_Open message, an upgrade button raises a
// question, and btnY on that question pays. A paid upgrade marks the screen as needing a save,
// which the next Hide carries out. The fixture gives 3000 of each of the four resources, so what
// was paid can be read from the remainder.
TEST(HoldingsUpgrade, PricesByLevel) {
  PlayerData p;
  struct Case {
    U upgrade;
    int PlayerData::*level;
    std::vector<int> costs;
  };
  // Storage fits 100 * l * l + 500 * l + 500, so level 2 costs 400 + 1000 + 500 = 1900. MC storage
  // rises by 300 a level, Zs and Sf fit 1000 * l * l + 500, and Yst fits 1000 + 50 * l * (l + 1),
  // which gives the 6500 checked below for level 10.
  for (const Case& c : {Case{U::StorageSw, &PlayerData::lvSw, {500, 1100, 1900, 2900, 4100, 5500}},
                        Case{U::StorageYl, &PlayerData::lvYl, {500, 1100, 1900, 2900, 4100, 5500}},
                        Case{U::StorageYc, &PlayerData::lvYc, {500, 1100, 1900, 2900, 4100, 5500}},
                        Case{U::StorageMc, &PlayerData::lvMc, {1500, 1800, 2100, 2400, 2700}},
                        Case{U::Zs, &PlayerData::lvSkillGainA, {500, 1500, 4500, 9500, 16500}},
                        Case{U::Sf, &PlayerData::lvSkillGainB, {500, 1500, 4500, 9500, 16500}},
                        Case{U::Yst, &PlayerData::lvTimed, {1000, 1100, 1300, 1600}}}) {
    for (size_t l = 0; l < c.costs.size(); ++l) {
      // The row names its level field by a member pointer, so one loop serves the seven upgrades.
      p.*c.level = static_cast<int>(l);
      EXPECT_EQ(p.GetUpgradeCost(c.upgrade), c.costs[l]) << static_cast<int>(c.upgrade) << " at " << l;
    }
    // The player is shared by the rows; a level left raised could leak into a later one.
    p.*c.level = 0;
  }
  p.lvTimed = 10;
  EXPECT_EQ(p.GetUpgradeCost(U::Yst), 6500);
}

TEST(HoldingsUpgrade, GxPerMinuteBySectRankAndYstLevel) {
  PlayerData p;
  p.hero = std::make_shared<UnitData>();
  struct Case {
    int rank, yst, gain;
  };
  // The values for rank 2 fit half as much again with the fraction dropped: 3 gives 4.5 and so 4.
  // The screen test below agrees, with 1 for level 1 and 3 for level 2.
  for (Case c : {Case{0, 3, 3}, Case{2, 3, 4}, Case{1, 5, 6}}) {
    p.hero->sectRank = c.rank;
    p.lvTimed = c.yst;
    EXPECT_EQ(p.GetTimedGainPerMinute(), c.gain) << c.rank << " " << c.yst;
  }
}

class ZsLayoutTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    zs = dynamic_cast<ZsLayout*>(ctl->zsLayout.Get());
    ASSERT_NE(zs, nullptr);
    Player().resSw = Player().resYl = Player().resMc = Player().resYc = 3000;
  }
  void Open() {
    MsgCenter::GetInstance().Post(MsgCenter::Type::Zs_Open);
    Frame();
  }
  ZsLayout* zs = nullptr;
};

TEST_F(ZsLayoutTest, YstShortOfMcShowsTheMcTipAndPaysNothing) {
  // One short of the 1000 asked. The shortage shows after the question is accepted, and the other
  // three resources stay at 3000, so nothing may be paid before the four are checked.
  Player().resMc = 999;
  Player().lvTimed = 0;
  Open();
  zs->upBtns[3]->Click();
  ASSERT_TRUE(Tips().IsSelectShowing());
  EXPECT_EQ(Tips().SelectText(), "升级需要1000粮食、1000银两、1000木材、1000药材");
  Tips().btnY->Click();
  EXPECT_EQ(TakeTip(), ZsLayout::kMcShortTip);
  EXPECT_EQ(Player().resSw, 3000);
  EXPECT_EQ(Player().resYl, 3000);
  EXPECT_EQ(Player().resMc, 999);
  EXPECT_EQ(Player().lvTimed, 0);
  EXPECT_FALSE(zs->needSave);
}

TEST_F(ZsLayoutTest, AnUpgradePaysEveryResourceRaisesTheLevelAndTheNextHideSaves) {
  Player().lvTimed = 1;
  Player().hero->sectRank = 2;
  Open();
  EXPECT_EQ(zs->ystDes->text, "每分钟恢复1体力");
  zs->upBtns[3]->Click();
  Tips().btnY->Click();
  EXPECT_EQ(TakeTip(), ZsLayout::kDoneTip);
  // Level 1 costs 1100 of each resource: 3000 - 1100 = 1900.
  for (int v : {Player().resSw, Player().resYl, Player().resMc, Player().resYc}) EXPECT_EQ(v, 1900);
  EXPECT_EQ(Player().lvTimed, 2);
  EXPECT_EQ(zs->ystText->text, "等级：2");
  EXPECT_EQ(zs->ystDes->text, "每分钟恢复3体力");
  EXPECT_EQ(zs->resTexts[1]->text, "1900/5000");

  zs->resBtns[2]->Click();  // MC storage: 30% of the MC cap
  Tips().btnY->Click();
  CloseTip();
  // The MC cap is 5000, so the price is 1500 and 1900 - 1500 = 400 remain; the new level lifts the
  // cap to 6000.
  EXPECT_EQ(Player().resMc, 400);
  EXPECT_EQ(Player().lvMc, 1);
  EXPECT_EQ(zs->resTexts[2]->text, "400/6000");

  const int saves = Player().saveCount;
  zs->Hide();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
  EXPECT_FALSE(zs->needSave);
}

TEST_F(ZsLayoutTest, UpdatesWhileHiddenChangeNothing) {
  Open();
  const std::string shown = zs->resTexts[0]->text;
  zs->Hide();
  Player().AddStoredInt2Capped(-100, true);  // posts Zs_Update
  EXPECT_EQ(zs->resTexts[0]->text, shown);
  zs->Show();
  Player().AddStoredInt2Capped(-100, true);
  // Both withdrawals count, 3000 - 200. The hidden one changed the stored amount and left just the
  // text behind.
  EXPECT_EQ(zs->resTexts[0]->text, "2800/5000");
}

TEST_F(ZsLayoutTest, StandingsPadThreeCharacterSectNamesOnly) {
  Open();
  zs->ShowSectStandings();
  const std::string tip = TakeTip();
  int padded = 0;
  for (std::string_view key : SectMgr::kSectKeys) {
    const std::string name(key);
    const bool three = Utils::CharCount(name) == 3;
    const std::string withFiller = name + std::string(ZsLayout::kNameFiller) + " ";
    // The first check ties the filler to three-character names, the second requires the power
    // label straight after the name and its filler.
    EXPECT_EQ(tip.find(withFiller) != std::string::npos, three) << name;
    EXPECT_NE(tip.find(name + (three ? std::string(ZsLayout::kNameFiller) : std::string()) + " 实力"),
              std::string::npos)
        << name;
    padded += three;
  }
  // Without a three-character name among the keys, the loop would pass without having seen any
  // filler.
  EXPECT_GT(padded, 0);
}

}  // namespace
}  // namespace game::test
