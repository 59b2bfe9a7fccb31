// The reward track as the player meets it: which reached levels count as done at each upgrade
// level (the level the screen opens on and the level list's marks), and the equipment tier
// that each level's equipment choices offer on either side of the tier boundaries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RewardTrack.h"
#include "engine/ListView.h"
#include "engine/Random.h"
#include "items/EquipCatalog.h"
#include "online/ListEntryItem.h"
#include "online/TreasureProfilePanel.h"
#include "panels/PanelTestSupport.h"
#include "panels/ZxLayout.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

class RewardTrackTiersTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = ctl->jqLayout.Get();
    ASSERT_NE(panel, nullptr);
    hero->menPai = std::string(SectMgr::kSectKeys[0]);
  }
  // Finds the claim button of a choice by its position: the shown rows must stand in the same
  // order as LevelOptions of the selected level. The result is null when that level does not offer
  // the kind, and at() throws if fewer rows are shown than options.
  engine::Button* ClaimOf(int kind) const {
    const std::vector<int> options = RewardTrack::LevelOptions(panel->SelectedLevel());
    for (size_t i = 0; i < options.size(); ++i) {
      if (options[i] == kind) return ButtonOf(ShownRows(panel->contentTr.Get()).at(i), TreasureProfilePanel::kRowClaim);
    }
    return nullptr;
  }
  ListEntryItem* Entry(int level) const {
    engine::ListView* list = panel->levelList.Get();
    return list->CellAt(level) ? list->CellAt(level)->GetComponent<ListEntryItem>() : nullptr;
  }
  TreasureProfilePanel* panel = nullptr;
};

// Gives level 0 a number of claims and reads the verdict twice, from the level the panel selects
// and from the red mark in the level list.
TEST_F(RewardTrackTiersTest, ALevelIsDoneOnceItHoldsTheClaimsItsUpgradeLevelAsks) {
  struct Row {
    int upgrade;
    int claims;  // on level 0; -1: no claim list at all
    bool done;
  };
  // Both sides of each threshold: upgrade level 1 asks for 1 claim, level 2 for 3 and level 3 for
  // 6. At level 4 an existing claim list is enough even when empty, while a missing one still
  // leaves the level undone.
  const Row rows[] = {
      {1, -1, false}, {1, 0, false}, {1, 1, true}, {2, 1, false},  {2, 2, false}, {2, 3, true},
      {3, 3, false},  {3, 5, false}, {3, 6, true}, {4, -1, false}, {4, 0, true},  {8, 2, true},
  };
  player->rankPoints = player->GetRankStep() * 4;  // rank 5: levels 0 to 4 reached
  for (const Row& row : rows) {
    player->treasureTier = row.upgrade;
    player->claimLists.clear();
    if (row.claims >= 0) {
      const std::vector<int> options = RewardTrack::LevelOptions(0);
      // Takes the first options of level 0 as the claimed ones. The copy needs at least as many
      // options as the largest claim count in the table, 6.
      player->claimLists["0"] = std::vector<int>(options.begin(), options.begin() + row.claims);
    }
    panel->Refresh();
    // Level 1 is reached but has no claims, so it is the next one to open on as soon as level 0 is
    // done.
    EXPECT_EQ(panel->SelectedLevel(), row.done ? 1 : 0) << row.upgrade << " with " << row.claims;
    panel->levelList->ScrollToIndex(0);
    ASSERT_TRUE(Entry(0) && Entry(1));
    EXPECT_EQ(Entry(0)->red->ActiveSelf(), !row.done) << row.upgrade << " with " << row.claims;
    EXPECT_TRUE(Entry(1)->red->ActiveSelf());
  }
}

TEST_F(RewardTrackTiersTest, EachLevelsEquipmentChoiceOffersItsOwnTier) {
  struct Row {
    int levelIndex;
    int kind;  // 7 armour, 10 weapons
    std::string_view tier;
    int picks;
  };
  // Indexes 8 and 10 lie on either side of the step from tier 1 to tier 2, and 19 and 20 on either
  // side of the step to tier 3. The picks grow apart from the tiers: 1 at index 4, 2 at 8 and 10,
  // 3 from 19 on.
  const Row rows[] = {
      {4, RewardTrack::kArmourChoice, EquipCatalog::kTier1, 1},
      {8, RewardTrack::kWeaponChoice, EquipCatalog::kTier1, 2},
      {10, RewardTrack::kArmourChoice, EquipCatalog::kTier2, 2},
      {10, RewardTrack::kWeaponChoice, EquipCatalog::kTier2, 2},
      {19, RewardTrack::kArmourChoice, EquipCatalog::kTier2, 3},
      {20, RewardTrack::kWeaponChoice, EquipCatalog::kTier3, 3},
      {22, RewardTrack::kArmourChoice, EquipCatalog::kTier3, 3},
  };
  player->rankPoints = player->GetRankStep() * 29;  // rank 30: every level reached
  player->treasureTier = 8;
  ZxLayout* zx = ctl->zxLayout.Get();
  ASSERT_NE(zx, nullptr);
  for (const Row& row : rows) {
    // Index 10 appears twice with different kinds, so what one round claimed must not carry over
    // to the next.
    player->claimLists.clear();
    panel->Refresh();
    panel->SelectLevel(row.levelIndex);
    engine::Button* claim = ClaimOf(row.kind);
    ASSERT_NE(claim, nullptr) << row.levelIndex;
    ASSERT_TRUE(claim->Click());
    ASSERT_TRUE(zx->GetObject()->ActiveSelf()) << row.levelIndex;
    EXPECT_EQ(zx->PicksLeft(), row.picks) << row.levelIndex;
    std::vector<std::string> offered;
    for (engine::Object* r : ShownRows(zx->contentTr.Get())) offered.push_back(TextOf(r, ZxLayout::kNameChild));
    // The seed is the day number plus the level index, which makes the offer repeatable within a
    // day. Building the list again from the same seed must give the same names in the same order.
    engine::Random seed(static_cast<uint64_t>(RewardTrack::DaysSinceEpoch() + row.levelIndex));
    const auto expected =
        EquipCatalog::GetInstance().BuildShopEquipList(row.kind == RewardTrack::kWeaponChoice, row.tier, seed);
    EXPECT_EQ(offered, expected) << "level index " << row.levelIndex << " kind " << row.kind;
    EXPECT_FALSE(offered.empty());
    // Closed by hand so that the next round's active check proves that its own click opened the
    // choice.
    zx->GetObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
