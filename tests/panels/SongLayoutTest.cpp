// The gift screen: unit gifts raise the favour meter by batches of ten, record gifts give
// experience by grade and level, stop at the record's limit and give back the rest; the
// coin entry stands for 20 coins a unit and shows at most 1000.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SkillSlotData.h"
#include "panels/ListRowTemplates.h"
#include "panels/PanelTestSupport.h"
#include "panels/SongLayout.h"

namespace game::test {
namespace {

using Rows = ListRowTemplates;

class SongLayoutTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    song = static_cast<SongLayout*>(ctl->songLayout.Get());
    ASSERT_NE(song, nullptr);
  }
  // A stack of n in the consumables list.
  std::shared_ptr<ItemData> Stack(const std::string& id, int grade, const std::string& category, int n,
                                  bool noGift = false) {
    auto item = std::make_shared<ItemData>();
    item->id = id;
    item->gradeText = std::string(ItemData::kGradeTexts[grade - 1]);
    item->category = category;
    item->count = n;
    item->noTrain = noGift;
    bag->consumables.push_back(item);
    return item;
  }
  std::vector<engine::Object*> Rows() const { return ShownRows(song->contentTr.Get()); }
  SongLayout* song = nullptr;
};

TEST_F(SongLayoutTest, UnitGiftOfTwentyFiveGradeTwoItemsFillsTheMeter) {
  player->bestA = 4;
  player->bestB = 3;
  player->bestC = 3;  // multiplier 1.2
  auto unit = std::make_shared<UnitData>();
  unit->category = "美酒珍宝";
  unit->favourMax = 100;
  unit->sex = hero->sex;
  auto liked = Stack("wine", 2, "美酒", 30);
  Stack("ore", 1, "矿材", 5);  // not liked
  MsgCenter::GetInstance().Post(MsgCenter::Type::Song_Open, unit);
  ASSERT_TRUE(song->IsShown());
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(SongLayout::UnitGiftTotal(25, 0.0f, liked->gradeText), 1525);
  song->GiveToUnit(25, liked);
  EXPECT_NE(Tips().find("好感提升915"), std::string::npos) << Tips();
  EXPECT_EQ(unit->favour, 100);
  EXPECT_EQ(liked->count, 5);
  EXPECT_EQ(TextOf(Rows()[0], Rows::kDescLabel), "5");
  song->GiveToUnit(5, liked);
  RunFor(0.1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(bag->consumables.size() == 1u);  // the ore stays
  // A full meter: one a piece.
  EXPECT_EQ(SongLayout::UnitGiftTotal(3, 1.0f, liked->gradeText), 3);
}

TEST_F(SongLayoutTest, RecordBatchesByGradeAtLevelSixtyFive) {
  const int expected[4] = {7, 15, 35, 75};
  for (int g = 1; g <= 4; ++g)
    EXPECT_EQ(SongLayout::RecordBatchExp(1, 65, std::string(ItemData::kGradeTexts[g - 1])), expected[g - 1]) << g;
  EXPECT_EQ(SongLayout::RecordBatchExp(3, 65, std::string(SongLayout::kCurrencyGrade)), 60);
  EXPECT_EQ(SongLayout::RecordBatchExp(3, 65, "无"), 0);
}

TEST_F(SongLayoutTest, RecordGiftStopsAtTheLimitAndGivesTheRestBack) {
  player->skillLevelCap = 2;
  SkillSlotData& record = *player->skillSlots[0];
  record.exp = 0;
  auto ore = Stack("ore", 4, "矿材", 25);
  Stack("ore2", 4, "矿材", 3, /*noGift=*/true);
  Stack("tea", 4, "茗茶", 3);
  const int saves = player->saveCount;
  MsgCenter::GetInstance().Post(MsgCenter::Type::JLSong_Open, 0);
  ASSERT_TRUE(song->IsShown());
  ASSERT_EQ(Rows().size(), 1u);  // the coin entry needs 20 coins; no-gift and other kinds are left out
  song->GiveToRecord(25, ore, 0);
  EXPECT_EQ(record.GetSkillLevel(), 2);
  EXPECT_EQ(ore->count, 5);
  EXPECT_NE(Tips().find("升级1，"), std::string::npos) << Tips();
  ctl->tipLayout->OnTap();  // the give-back tip follows
  EXPECT_NE(Tips().find("5件物品已放回背包"), std::string::npos) << Tips();
  EXPECT_FALSE(song->IsShown());
  RunFor(0.2);
  EXPECT_EQ(player->saveCount, saves + 1);
  // The limit is tested after each batch: a record at its limit still takes one batch (the
  // list offers it no gift button).
  song->GiveToRecord(3, ore, 0);
  EXPECT_EQ(ore->count, 2);
}

TEST_F(SongLayoutTest, BonusRollsTurnCappedValuesIntoAttackOrHit) {
  SkillSlotData record;
  record.crt = 30;
  EXPECT_EQ(SongLayout::ApplyBonusRoll(record, 2), "攻击+5，");
  EXPECT_EQ(record.atk, 5);
  EXPECT_EQ(record.crt, 30);
  record.suck = 29;
  EXPECT_EQ(SongLayout::ApplyBonusRoll(record, 3), "吸血+1%，");
  EXPECT_EQ(record.suck, 30);
  record.pie = 400;  // 6000
  EXPECT_EQ(SongLayout::ApplyBonusRoll(record, 4), "命中+3，");
  EXPECT_EQ(record.hit, 3);
  record.pie = 399;
  EXPECT_EQ(SongLayout::ApplyBonusRoll(record, 4), "破甲+15，");
  EXPECT_EQ(record.GetSkillValue(), 6000);
}

TEST_F(SongLayoutTest, CoinEntryShowsAtMostAThousandAndCostsTwentyAUnit) {
  player->coins = 25000;
  player->skillLevelCap = 200;
  MsgCenter::GetInstance().Post(MsgCenter::Type::JLSong_Open, 1);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(TextOf(Rows()[0], Rows::kDescLabel), "1000");
  song->GiveToRecord(3, song->rows[0].item, 1);
  EXPECT_EQ(player->coins, 25000 - 60);
  EXPECT_EQ(player->skillSlots[1]->exp, 60);
  EXPECT_EQ(TextOf(Rows()[0], Rows::kDescLabel), "1000");
}

}  // namespace
}  // namespace game::test
