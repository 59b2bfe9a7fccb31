// The leaderboards: a board shows every entry of its list with the own row beside it,
// never offering the player's own row; a duel reads the other player's save first and
// takes the challenge item only for a save that reads; the nickname check; the reward
// track's list entry marker; the second mode's platform reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "core/GameCtlTestSupport.h"
#include "core/SceneBuild.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "engine/Button.h"
#include "engine/GameServices.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ListView.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/HdHandlerLJ.h"
#include "online/AesTextCipher.h"
#include "online/CumulativeRankPanel.h"
#include "online/ListEntryItem.h"
#include "online/OnlineKeys.h"
#include "online/RankPanel.h"
#include "online/RankRow.h"
#include "online/RankTabsPanel.h"
#include "online/RecordSummaryPanel.h"
#include "world/HeroRecord.h"

namespace game::test {
namespace {

namespace k = OnlineKeys;
using Json = nlohmann::ordered_json;

// Loads a game and answers the session's requests from two members, board and userSave, which a
// test fills before it opens a panel or taps a row. The replies come inside the request, so a
// result can be checked right after the click. The requests are logged in order in asked, and the
// controller's listener is off, so a duel's battle is posted but not started.
class RankPanelsTest : public GameCtlFixture {
 protected:
  void SetUp() override {
    GameCtlFixture::SetUp();
    engine::Prefs::Get().SetInt(std::string(GameCtl::kHintFlagKey), 1);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    RunFor(0.2);
    ctl->tipLayout->Close(true);
    MsgCenter::GetInstance().RemoveListener(ctl->msgListener);  // posted battles are only recorded
    session->replyHook = [this](const ServerSession::Request& request, OnFinish done) {
      asked.push_back(request.request);
      if (request.request == ServerSession::kRankList) {
        // The reply points at the member itself, so a test changes the next answer simply by
        // assigning to board or userSave.
        if (done) done(&board);
      } else if (request.request == ServerSession::kUserSave) {
        if (done) done(&userSave);
      } else if (done) {
        // Static, so the address passed to the callback stays good after the hook returns.
        static const Json empty = Json::object();
        done(&empty);
      }
    };
    tabs = ctl->hdLayout.Get();
    ASSERT_NE(tabs, nullptr);
    duel = tabs->ljLayout.Get();
    ASSERT_NE(duel, nullptr);
  }
  // A board of n entries; entry 1 is the player's own, entry 2 has no value.
  void MakeBoard(int n) {
    // n must be at least 1, since entry 0 is renamed below without a check, and nlohmann's
    // operator[] would add an entry to an empty array. The own entry needs n of 2 or more.
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
      Json e = {{std::string(k::kKeyUserId), i == 1 ? session->userId : "u" + std::to_string(i)},
                {std::string(k::kKeyName), "侠" + std::to_string(i)},
                {std::string(k::kKeyValue), 1000 - i}};
      if (i == 2) e.erase(std::string(k::kKeyValue));
      list.push_back(e);
    }
    list[0][std::string(k::kKeyName)] = "<b>甲</b>";
    if (n > 3) list[3][std::string(k::kKeyName)] = "天下第一剑客独孤求败在此";  // longer than a row shows
    // The own rank and score agree with entry 1: it is second from the top, with 1000 - 1 = 999.
    // The rank is sent as text and the score as a number, so the panel has to read both forms.
    board = {
        {std::string(k::kKeyRankList), list}, {std::string(k::kKeyOwnRank), "2"}, {std::string(k::kKeyOwnScore), 999}};
  }
  void OpenDuelBoard() {
    ctl->hdLayout->Show();
    tabs->btnLJ->Click();
  }
  RankRow* RowAt(int index) const {
    // A cell may be missing for an index, and then the row is null. The tests scroll to a far row
    // before they ask for it.
    engine::Object* cell = duel->listView->CellAt(index);
    return cell != nullptr ? cell->GetComponent<RankRow>() : nullptr;
  }
  int ChallengeItems() const {
    const auto item = ctl->GetHeroBag()->FindItemAnyList(RankRow::kChallengeItemId, 1);
    return item ? item->GetStoredInt2() : 0;
  }
  // Exactly two tokens (the daily gift of the start may have given some already).
  void GiveChallengeItem() const {
    // What is already held is taken out first, so the count is exactly two whatever the start
    // gave.
    if (const int held = ChallengeItems()) ctl->GetHeroBag()->TakeOther(RankRow::kChallengeItemId, held);
    auto item = std::make_shared<ItemData>();
    item->id = std::string(RankRow::kChallengeItemId);
    item->count = 2;
    ctl->GetHeroBag()->otherItems.push_back(item);
  }
  std::string OwnSaveCipherText() const {
    // The player's own save, enciphered with the shared key, serves as the other player's. It is a
    // full record, so it passes the checks that the shorter texts fail.
    return *AesTextCipher::EncryptText(ctl->playerData->ToSaveHashtable().dump(), AesTextCipher::SharedKey());
  }
  // Taps the row, answers yes, and returns the tip shown after the reply.
  std::string Duel(RankRow* row) {
    // An earlier tip is closed first, so the question checked below can only come from this tap.
    // The reply has come by the time Click returns; an empty result means that no tip was shown.
    ctl->tipLayout->Close(true);
    row->OnRowTap();
    EXPECT_TRUE(ctl->tipLayout->IsSelectShowing());
    ctl->tipLayout->btnY->Click();
    const std::string tip = ctl->tipLayout->IsShowing() ? ctl->tipLayout->ContentText() : std::string();
    ctl->tipLayout->Close(true);
    return tip;
  }

  GameCtl* ctl = nullptr;
  RankTabsPanel* tabs = nullptr;
  CumulativeRankPanel* duel = nullptr;
  Json board = Json::object();
  Json userSave = Json::object();
  std::vector<int> asked;
};

TEST_F(RankPanelsTest, ABoardOfFiftyShowsFiftyRowsAndNeverOffersTheOwnRow) {
  MakeBoard(50);
  OpenDuelBoard();
  ASSERT_TRUE(duel->IsShown());
  EXPECT_FALSE(ctl->jiazaiObj->ActiveSelf());  // the loading overlay is off again
  // The own score is sent before the list is asked for, and nothing else is requested. The
  // comparison is exact, in order as well as in content.
  EXPECT_EQ(asked, (std::vector<int>{ServerSession::kRankScore, ServerSession::kRankList}));
  EXPECT_EQ(duel->listView->ItemCount(), 50);
  duel->listView->ScrollToIndex(49);
  ASSERT_NE(RowAt(49), nullptr);
  // The place shown counts from one, so index 49 reads 50.
  EXPECT_EQ(RowAt(49)->textMC->text, "50");
  duel->listView->ScrollToIndex(0);
  // Each opening angle bracket becomes its full-width form, so a name cannot act as markup in the
  // label.
  EXPECT_EQ(RowAt(0)->textName->text, "＜b>甲＜/b>");
  // The name has twelve characters; the row keeps the first eight and adds two dots.
  EXPECT_EQ(RowAt(3)->textName->text, "天下第一剑客独孤..");
  EXPECT_EQ(RowAt(0)->textScore->text, "积分1000");
  EXPECT_TRUE(RowAt(0)->btnTZ->ActiveSelf());
  EXPECT_FALSE(RowAt(1)->btnTZ->ActiveSelf());
  // An entry without a value shows the bare label and not a made-up number.
  EXPECT_EQ(RowAt(2)->textScore->text, "积分");
  RankRow* own = duel->selfRk.Get();
  EXPECT_EQ(own->textMC->text, "2");
  EXPECT_EQ(own->textScore->text, "积分：999");
  EXPECT_FALSE(own->btnTZ->ActiveSelf());
  // The handler is called directly, past the hidden button, to show that it refuses the own row by
  // itself.
  own->OnRowTap();
  RowAt(1)->OnRowTap();
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  // A reply with members missing shows an empty board.
  board = Json::object();
  tabs->btnLJ->Click();
  EXPECT_EQ(duel->listView->ItemCount(), 0);
}

TEST_F(RankPanelsTest, ADuelTakesTheItemOnlyForASaveThatReads) {
  MakeBoard(5);
  OpenDuelBoard();
  GiveChallengeItem();
  PostRecorder posts;
  RankRow* row = RowAt(2);  // no value
  ASSERT_NE(row, nullptr);

  // Three saves that cannot be used, each failing one step later: no text at all, a text that does
  // not decipher, and one that deciphers without a hero. After all three the two items are still
  // there and nothing has been posted.
  userSave = {{std::string(k::kKeySaveText), ""}};
  EXPECT_EQ(Duel(row), RankRow::kNoSaveTip);
  userSave = {{std::string(k::kKeySaveText), "not a cipher text"}};
  EXPECT_EQ(Duel(row), RankRow::kNoSaveTip);
  userSave = {{std::string(k::kKeySaveText), *AesTextCipher::EncryptText("{\"other\":1}", AesTextCipher::SharedKey())}};
  EXPECT_EQ(Duel(row), RankRow::kNoSaveTip);  // deciphers, but names no hero
  EXPECT_EQ(ChallengeItems(), 2);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 0);

  userSave = {{std::string(k::kKeySaveText), OwnSaveCipherText()}};
  // Starting from 7 makes the duel's own write visible. The row has no value, and the score still
  // becomes 100.
  duel->score = 7;
  Duel(row);
  EXPECT_EQ(ChallengeItems(), 1);
  EXPECT_EQ(duel->score, 100);
  ASSERT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
  std::shared_ptr<BtlInfo> info;
  // The cast throws if the payload has another type, so it also checks what the message carries.
  for (const auto& post : posts.posts)
    if (post.type == MsgCenter::Type::City_GetTo) info = std::any_cast<std::shared_ptr<BtlInfo>>(post.payload);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, BtlInfo::Type::LJ);
  EXPECT_FALSE(info->opponentSave.empty());
  EXPECT_FALSE(tabs->IsShown());
  // The battle the duel posted fields the rival read from that save.
  ASSERT_TRUE(ctl->btlCtl);
  // The listener is off, so the test hands the posted info to the battle itself.
  ctl->btlCtl->StartBattle(info);
  auto* lj = dynamic_cast<HdHandlerLJ*>(ctl->btlCtl->hdHandle.get());
  ASSERT_NE(lj, nullptr);
  ASSERT_TRUE(lj->rival && lj->rival->hero);
  EXPECT_FALSE(lj->badRecord);
  // Deploys the round's units; the group then holds one unit, the rival from the save.
  ctl->btlCtl->DeployRoundUnits(false);
  EXPECT_EQ(ctl->btlCtl->orgGroup->units.size(), 1u);
  ctl->btlCtl->EndBattle();

  // Without the item: its tip, nothing posted.
  ctl->GetHeroBag()->otherItems.clear();
  // The duel closed the tabs, so they are shown again before the next row is tapped.
  tabs->Show();
  EXPECT_EQ(Duel(RowAt(3)), RankRow::kNoItemTip);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
  // A refused duel leaves the score of the last one in place.
  EXPECT_EQ(duel->score, 100);
}

TEST_F(RankPanelsTest, NicknamesAreSevenChineseCharactersAtMostAndTheEmptyNameKeepsTheOldOne) {
  RankPanel* panel = ctl->ktmLayout.Get();
  ctl->btnMHJT->GetObject()->SetActive(true);
  ctl->btnMHJT->Click();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->title->text, "秘境·第1层");
  struct Case {
    std::string name;
    bool stored;
  };
  // The first name has eight characters, one too many. The second is short enough but has a Latin
  // letter. The third has exactly seven and is stored.
  for (const Case& c : {Case{"八个字的名字不行", false}, Case{"侠A", false}, Case{"七个字的名字行", true}}) {
    panel->layoutEdit->SetActive(true);
    panel->inputName->SetText(c.name);
    panel->btnEdit->Click();
    // Both sides are booleans: the setting equals the name exactly when the name should have been
    // accepted.
    EXPECT_EQ(engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, "") == c.name, c.stored) << c.name;
    ctl->tipLayout->Close(true);
  }
  EXPECT_EQ(panel->nickname, "七个字的名字行");
  panel->layoutEdit->SetActive(true);
  panel->inputName->SetText("");
  panel->btnEdit->Click();
  // The default is "x", so an empty result proves that the empty name was written and the key is
  // not just absent.
  EXPECT_EQ(engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, "x"), "");
  EXPECT_EQ(panel->nickname, "七个字的名字行");

  MakeBoard(3);
  panel->btnPaiXing->Click();
  EXPECT_TRUE(panel->phObj->ActiveSelf());
  EXPECT_EQ(panel->listView->ItemCount(), 3);
  EXPECT_EQ(asked.back(), ServerSession::kRankList);
  // The gesture closes one layer at a time: first the board, then the panel under it.
  panel->CloseGesture();
  EXPECT_FALSE(panel->phObj->ActiveSelf());
  EXPECT_TRUE(panel->IsShown());
  panel->CloseGesture();
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(RankPanelsTest, ListEntryMarkerFollowsRankClaimsAndUpgradeLevel) {
  engine::Object* root = engine::Object::Create("entry");
  auto* entry = root->AddComponent<ListEntryItem>();
  entry->mNameText = AddLabel(root, "name");
  entry->img = root->AddComponent<engine::Image>();
  entry->red = root->CreateChild("red");
  PlayerData& p = *ctl->playerData;
  p.rankPoints = p.GetRankStep() * 4;  // rank 5: entries 0 to 4 reached
  p.claimLists.clear();
  // Entry 1 has a claim stored; the other entries have none.
  p.claimLists["1"] = {0};
  struct Case {
    int tier, entryId;
    bool red;
  };
  // Entry 2, with no claims, is marked at tiers 1 and 5. Entry 5 lies past the reached 0 to 4 and
  // stays unmarked. Entry 1 is marked at tier 2, but not at tiers 0, 1 or 5.
  for (const Case c : {Case{1, 1, false}, Case{2, 1, true}, Case{1, 2, true}, Case{1, 5, false}, Case{5, 1, false},
                       Case{0, 1, false}, Case{5, 2, true}}) {
    p.treasureTier = c.tier;
    entry->SetEntry(0, c.entryId, false);
    EXPECT_EQ(entry->red->ActiveSelf(), c.red) << c.tier << " " << c.entryId;
  }
  entry->SetEntry(2, 0, true);
  // The first argument counts from zero, so 2 is shown as the third.
  EXPECT_EQ(entry->mNameText->text, "第3");
  EXPECT_FLOAT_EQ(entry->img->color.r, 166.0f / 255.0f);
}

TEST_F(RankPanelsTest, RecordReportsNeedASignedInUser) {
  engine::Object* root = engine::Object::Create("records");
  auto* panel = RecordSummaryPanel::Build(root, "gc");
  engine::GameServices& services = engine::GameServices::Get();
  // Signed out first, so that the empty report list after a frame is due to the missing user.
  services.SignOut();
  panel->ReportAll(false);
  Frame();
  EXPECT_TRUE(services.Reports().empty());
  bool signedIn = false;
  // The answer arrives through the callback, so a frame is run before it is checked.
  services.SignIn([&](bool ok) { signedIn = ok; });
  Frame();
  ASSERT_TRUE(signedIn);
  // The panel holds its figures as text; the reports carry them as numbers, with the kBoardZhouMu
  // one first.
  panel->zhouMuText = "3";
  panel->zhanLiText = "1234";
  panel->OnSignIn(true);
  Frame();
  ASSERT_EQ(services.Reports().size(), 3u);
  EXPECT_EQ(services.Reports()[0].boardId, RecordSummaryPanel::kBoardZhouMu);
  EXPECT_EQ(services.Reports()[0].score, 3);
  EXPECT_EQ(services.Reports()[1].score, 1234);
  EXPECT_TRUE(panel->signedIn);
}

}  // namespace
}  // namespace game::test
