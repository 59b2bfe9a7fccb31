// The JL list: one row per weapon slot, refreshed in place; a slot at the level cap shows
// the short level text and no gift button; the gift button names its slot.

#include <gtest/gtest.h>

#include <string>

#include "data/SkillSlotData.h"
#include "panels/JlListPanel.h"
#include "panels/ListRowTemplates.h"
#include "panels/RecordPanelsFixture.h"
#include "support/PostRecorder.h"

namespace game::test {
namespace {

using Rows = ListRowTemplates;

class JlListPanelTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    jl = ctl->jlLayout.Get();
    ASSERT_NE(jl, nullptr);
    ASSERT_GE(Player().skillSlots.size(), 2u);
  }
  JlListPanel* jl = nullptr;
};

TEST_F(JlListPanelTest, RowsShowLevelsAndOnlySlotsBelowTheCapOfferGifts) {
  Player().skillLevelCap = 3;
  auto& slots = Player().skillSlots;
  slots[0]->exp = SkillSlotData::expPerLevel * 3;  // at the cap
  slots[1]->exp = SkillSlotData::expPerLevel + SkillSlotData::expPerLevel / 2;
  slots[1]->pie = 2;
  MsgCenter::GetInstance().Post(MsgCenter::Type::JL_Open);
  ASSERT_TRUE(jl->IsShown());
  EXPECT_EQ(jl->textTop->text, "经历等级上限：3级");
  ASSERT_EQ(jl->contentTr->ChildCount(), slots.size());
  engine::Object* top = jl->contentTr->Child(0);
  engine::Object* mid = jl->contentTr->Child(1);
  EXPECT_EQ(TextOf(top, Rows::kDescLabel), "3级（已满）");
  EXPECT_FALSE(top->Find(Rows::kButton)->ActiveSelf());
  EXPECT_EQ(TextOf(mid, Rows::kDescLabel), "2级（" + slots[1]->GetSkillProgressText() + "%）");
  EXPECT_NE(TextOf(mid, Rows::kThirdLabel).find("破甲+30"), std::string::npos);

  PostRecorder posts;
  ButtonOf(mid, Rows::kButton)->Click();
  ASSERT_EQ(posts.Count(MsgCenter::Type::JLSong_Open), 1);
  for (const auto& post : posts.posts)
    if (post.type == MsgCenter::Type::JLSong_Open) {
      EXPECT_EQ(std::any_cast<int>(post.payload), 1);
    }

  // Opened again, the rows are refreshed in place.
  slots[0]->exp = 0;
  jl->Hide();
  MsgCenter::GetInstance().Post(MsgCenter::Type::JL_Open);
  EXPECT_EQ(jl->contentTr->ChildCount(), slots.size());
  EXPECT_TRUE(jl->contentTr->Child(0)->Find(Rows::kButton)->ActiveSelf());
}

}  // namespace
}  // namespace game::test
