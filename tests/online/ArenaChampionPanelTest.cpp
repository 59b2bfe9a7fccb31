// The arena champion: the tier marks by day, the champion reward once a day, chests, the
// score encoding, nicknames, the challenge, and the champion's query and upload against the
// reference server in-process (and a fallback that fails too).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "OnlineFixture.h"
#include "core/MoreSelectDlg.h"
#include "data/ArenaRewards.h"
#include "data/Bag.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "online/ArenaChampionPanel.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "support/PostRecorder.h"
#include "world/HeroRecord.h"
#include "world/PersonFactory.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Mark = ArenaRewards::Mark;

// The record cases hand the day over as text, so they do not depend on the clock; a mark counts
// only when its day equals the one asked for.
constexpr const char* kToday = "2026-01-01";

class ArenaRecordTest : public ResetTest {
 protected:
  // Opened chests put their items into the hero's bag, so one is made if the hero came without it.
  ArenaRecordTest() {
    player.hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    if (!player.hero->bag) player.hero->bag = std::make_shared<Bag>();
    player.powerTier = 4;
  }
  PlayerData player;
};

TEST_F(ArenaRecordTest, ScoresReachTheTiersAboveTheirThresholdsForTheDay) {
  struct Row {
    int64_t score;
    int reached;
  };
  // A threshold has to be passed, not just met: 5000 reaches nothing and 5001 the first tier,
  // 89000 gives six and 89001 all seven.
  for (const Row& row : {Row{5000, 0}, Row{5001, 1}, Row{11501, 2}, Row{89000, 6}, Row{89001, 7}}) {
    // A new player for each row, since marks stay in the player data and would add up from row to
    // row.
    PlayerData fresh;
    ArenaRewards::GrantTiers(fresh, row.score, kToday);
    // Tiers are asked for by their number as text, beginning with "0", and each one that is
    // reached adds 1.
    int reached = 0;
    for (int i = 0; i < ArenaRewards::kTiers; ++i)
      reached += ArenaRewards::ReadMark(fresh, std::to_string(i), kToday) == Mark::Reached;
    EXPECT_EQ(reached, row.reached) << row.score;
  }
  // A claimed tier stays claimed when the same score comes again that day.
  ArenaRewards::GrantTiers(player, 21001, kToday);
  // Claiming returns what was paid, here 2, and the stored count rises by the same amount.
  EXPECT_EQ(ArenaRewards::ClaimTier(player, 1, kToday), 2);
  EXPECT_EQ(player.GetStoredInt28(), 2);
  // The same grant comes again: tier "1" must not fall back from claimed to reached, or it could
  // be claimed twice in a day.
  ArenaRewards::GrantTiers(player, 21001, kToday);
  EXPECT_EQ(ArenaRewards::ReadMark(player, "1", kToday), Mark::Claimed);
  EXPECT_EQ(ArenaRewards::ReadMark(player, "2", kToday), Mark::Reached);
  // Yesterday's marks read as locked today.
  EXPECT_EQ(ArenaRewards::ReadMark(player, "2", "2026-01-02"), Mark::Locked);
  // 21001 is not enough for this tier, so it is locked on the day itself and not because of an old
  // date.
  EXPECT_EQ(ArenaRewards::ReadMark(player, "5", kToday), Mark::Locked);
}

TEST_F(ArenaRecordTest, TheChampionRewardIsPaidOnceADay) {
  EXPECT_EQ(ArenaRewards::PayChampionReward(player, kToday), 8);
  // The second call on the same day returns 0 and leaves the count at 8. The block hangs on the
  // day text, so the next day pays 8 again.
  EXPECT_EQ(ArenaRewards::PayChampionReward(player, kToday), 0);
  EXPECT_EQ(player.GetStoredInt28(), 8);
  EXPECT_EQ(ArenaRewards::PayChampionReward(player, "2026-01-02"), 8);
}

TEST_F(ArenaRecordTest, AChestGivesSixteenItemsOverAtMostEightIds) {
  // 117 entries with 99 different names, so some names are in the list more than once; removing
  // the repeats would change the list a chest draws from.
  ASSERT_EQ(ArenaRewards::ChestNames().size(), 117u);
  EXPECT_EQ(std::set<std::string_view>(ArenaRewards::ChestNames().begin(), ArenaRewards::ChestNames().end()).size(),
            99u);
  // A generator of its own with a fixed seed, so the twenty chests are the same in each run.
  engine::Random rng(5);
  for (int n = 0; n < 20; ++n) {
    const auto counts = ArenaRewards::OpenChest(player, rng);
    int total = 0;
    for (const auto& [id, c] : counts) total += c;
    // The total is fixed while the number of ids may vary: repeated ids are merged into one count,
    // which is why fewer than eight can come out.
    EXPECT_EQ(total, 16);
    EXPECT_LE(counts.size(), 8u);
    for (const auto& [id, c] : counts) EXPECT_TRUE(player.hero->bag->FindItemAnyList(id, c)) << id;
  }
}

TEST_F(ArenaRecordTest, TheScoreEncodingIsItsOwnInverseAndFollowsItsSetting) {
  // Goes from zero up to 2147483647, the largest signed 32-bit number.
  for (int64_t score : {0LL, 1LL, 5000LL, 2147483647LL})
    EXPECT_EQ(ArenaRewards::DecodeScore(ArenaRewards::EncodeScore(score)), score);
  // The encoding goes digit by digit: 5 becomes "y" and each 0 becomes "q".
  EXPECT_EQ(ArenaRewards::EncodeScore(5000), "yqqq");
  // The table is read from the setting when it is needed, so a change works at once. A digit may
  // stand for more than one letter: 5 as "ab" and 0 as "z" turn 5000 into "abzzz", and decoding
  // has to split it up again.
  engine::Prefs::Get().SetString(std::string(ArenaRewards::kScoreTableSetting), R"([["5","ab"],["0","z"]])");
  EXPECT_EQ(ArenaRewards::EncodeScore(5000), "abzzz");
  EXPECT_EQ(ArenaRewards::DecodeScore("abzzz"), 5000);
  // A setting that does not hold digit and text pairs is passed over, and the built-in table is
  // used again.
  engine::Prefs::Get().SetString(std::string(ArenaRewards::kScoreTableSetting), "[[1]]");  // not a table
  EXPECT_EQ(ArenaRewards::EncodeScore(5000), "yqqq");
  // Text that does not decode gives an empty result and not a score of 0, which is a valid score.
  EXPECT_FALSE(ArenaRewards::DecodeScore("not a score"));
}

// Runs the panel against a real server on the local machine. Requests go out over HTTP, so a case
// has to call Settle after each one before it looks at the result.
class ArenaChampionPanelTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    // The process id and the name of the case make the directory its own, so cases running side by
    // side do not share a champion. What an earlier run may have left is removed first.
    dir = fs::temp_directory_path() / ("sect-arena-test-" + std::to_string(::getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A server without a starting champion: these cases begin with none to show.
    server::ServerConfig config;
    config.startChampion.clear();
    server = std::make_unique<server::GameServer>(config, dir);
    // Port 0 lets the system choose a free one; the returned number goes into the addresses below,
    // so the server has to start before the settings are written.
    port = server->Start(0);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    auto& prefs = engine::Prefs::Get();
    prefs.SetString(std::string(ArenaChampionPanel::kQuerySetting), base + "/arena/champion/");
    prefs.SetString(std::string(ArenaChampionPanel::kQuery2Setting), base + "/arena2/champion/");
    prefs.SetString(std::string(ArenaChampionPanel::kUploadSetting), base + "/arena/upload/");
    prefs.SetString(std::string(ArenaChampionPanel::kUpload2Setting), base + "/arena2/upload/");
    // The panel's day comes from this time, and Today() uses the same one, so the marks can be
    // looked up under the right day.
    session->time = kDeviceSeconds;
    engine::Object* root = ctl->GetObject();
    ctl->sltLayout = MoreSelectDlg::Build(root, "sltLayout");
    player = std::make_shared<PlayerData>();
    player->hero = PersonFactory::GetPersonFactory().MakePerson(PersonFactory::kHeroId, "", 0, -1);
    if (!player->hero->bag) player->hero->bag = std::make_shared<Bag>();
    player->powerTier = 4;
    ctl->playerData = player;
    player->gameCtl = ctl;
    panel = ArenaChampionPanel::Build(root, ctl);
    Frame();
  }
  void TearDown() override {
    // The server goes before its directory, so it is no longer using the files when they are
    // removed.
    server.reset();
    fs::remove_all(dir);
    OnlineFixture::TearDown();
  }
  void Settle() {
    // The frame comes first to let the request go out; without it the count of running requests
    // could be zero before anything was sent.
    Frame();
    ASSERT_TRUE(RunUntil([] { return engine::Http::Get().InFlight() == 0; }));
  }
  std::string Today() const { return ArenaRewards::DayText(session->time); }

  fs::path dir;
  std::unique_ptr<server::GameServer> server;
  int port = 0;
  std::shared_ptr<PlayerData> player;
  ArenaChampionPanel* panel = nullptr;
};

TEST_F(ArenaChampionPanelTest, TheUploadMakesThePlayerChampionAndPaysTheChampionRewardOnce) {
  panel->ShowInit();
  Settle();
  EXPECT_TRUE(panel->mainTr->ActiveSelf());
  EXPECT_FALSE(panel->Champion());  // the server holds none yet
  // One row for each tier, in order, so the index of a row is also the number of its tier.
  EXPECT_EQ(panel->contentTr->ChildCount(), 7u);

  engine::Prefs::Get().SetString(HeroRecord::kNicknameSetting, "擂主甲");
  // The nickname is stored before the record is built, because the text takes it along and the
  // champion is shown under it.
  const std::string own = HeroRecord::BuildHeroRecordText(*player, 0);
  ctl->tipLayout->Close(true);
  // 21001 reaches tiers 0 to 2, so the row at index 2 can be claimed and the one at index 3
  // cannot.
  panel->UploadChampion(own, 21001);
  Settle();
  EXPECT_NE(TipText().find(ArenaChampionPanel::kChampionRewardLead), std::string::npos) << TipText();
  EXPECT_EQ(player->GetStoredInt28(), 8);
  ASSERT_TRUE(panel->Champion());
  EXPECT_EQ(panel->Champion()->nickname, "擂主甲");
  EXPECT_EQ(ArenaRewards::ReadMark(*player, "2", Today()), Mark::Reached);
  // The tier rows: reached ones can be claimed.
  engine::Button* third =
      panel->contentTr->Child(2)->Find(ArenaChampionPanel::kRowButton)->GetComponent<engine::Button>();
  EXPECT_TRUE(third->interactable);
  EXPECT_FALSE(
      panel->contentTr->Child(3)->Find(ArenaChampionPanel::kRowButton)->GetComponent<engine::Button>()->interactable);
  // Claiming this row pays 3: the 8 of the champion reward become 11. The button is then locked,
  // so a second click cannot claim again.
  third->Click();
  EXPECT_EQ(player->GetStoredInt28(), 11);
  EXPECT_FALSE(third->interactable);

  // A second win the same day: the server takes the higher score, no second reward.
  panel->UploadChampion(own, 30000);
  // The higher score is taken, but the count stays at 11, since the champion reward has already
  // been paid for this day.
  Settle();
  EXPECT_EQ(player->GetStoredInt28(), 11);
  // A lower score is refused with the server's message and pays nothing.
  ctl->tipLayout->Close(true);
  panel->UploadChampion(own, 100);
  Settle();
  EXPECT_EQ(TipText(), "未能超过擂主的分数");
  EXPECT_EQ(player->GetStoredInt28(), 11);
  // The query now names the player as the champion of the level, with the best score.
  panel->ShowInit();
  Settle();
  ASSERT_TRUE(panel->Champion());
  // The value comes back from the server: 30000 replaced 21001, and the refused 100 left no trace.
  EXPECT_EQ(panel->Champion()->GetHeroValueM(), 30000);
  EXPECT_NE(panel->infoText->text.find("擂主甲"), std::string::npos);
}

TEST_F(ArenaChampionPanelTest, AQueryWhoseFallbackFailsTooEndsOnTheNetworkTip) {
  // Both addresses point to a port where no server is expected, so the query fails, the second
  // address is tried once and fails as well. Only then does the network tip appear, and the main
  // part stays hidden.
  engine::Prefs::Get().SetString(std::string(ArenaChampionPanel::kQuerySetting), "http://127.0.0.1:1/arena/champion/");
  engine::Prefs::Get().SetString(std::string(ArenaChampionPanel::kQuery2Setting),
                                 "http://127.0.0.1:1/arena2/champion/");
  panel->ShowInit();
  Settle();
  EXPECT_TRUE(panel->queryRetried);
  EXPECT_EQ(TipText(), ArenaChampionPanel::kNetworkTip);
  EXPECT_FALSE(panel->mainTr->ActiveSelf());
}

TEST_F(ArenaChampionPanelTest, TheChallengeNeedsANicknameAndAChampion) {
  PostRecorder posts;
  panel->ShowInit();
  Settle();
  panel->btnStart->Click();  // no nickname: the edit box
  EXPECT_TRUE(panel->layoutEdit->ActiveSelf());
  struct Row {
    const char* name;
    bool ok;
  };
  // Seven Chinese characters are the limit and eight are too many; a Latin letter or a digit is
  // refused even in a short name. The empty name is accepted, which removes the nickname.
  for (const Row& row : {Row{"八个汉字八个汉字", false}, Row{"侠客a", false}, Row{"侠客9", false},
                         Row{"七个汉字七个汉", true}, Row{"", true}}) {
    // Closes the tip of the row before, so the text read below belongs to this one.
    ctl->tipLayout->Close(true);
    panel->EditNickname();
    panel->inputName->SetTextWithoutNotify(row.name);
    panel->btnEdit->Click();
    EXPECT_EQ(TipText(), row.ok ? ArenaChampionPanel::kNameSavedTip : ArenaChampionPanel::kNameInvalidTip) << row.name;
  }
  // The default "?" tells an empty name that was stored from no name stored at all.
  EXPECT_EQ(engine::Prefs::Get().GetString(HeroRecord::kNicknameSetting, "?"), "");
  panel->layoutEdit->SetActive(false);
  panel->btnStart->Click();  // the empty name passed, and asks again
  EXPECT_TRUE(panel->layoutEdit->ActiveSelf());

  engine::Prefs::Get().SetString(HeroRecord::kNicknameSetting, "擂主乙");
  ctl->tipLayout->Close(true);
  // The nickname is there now, so the check moves on to the next condition, the champion, and
  // still nothing is posted.
  panel->btnStart->Click();  // no champion loaded
  EXPECT_EQ(TipText(), ArenaChampionPanel::kNoChampionTip);
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 0);

  // Makes the player champion, so that there is someone to challenge in what follows.
  panel->UploadChampion(HeroRecord::BuildHeroRecordText(*player, 0), 6000);
  Settle();
  ASSERT_TRUE(panel->Champion());
  panel->StartChallenge();
  ASSERT_TRUE(ctl->sltLayout->GetObject()->ActiveSelf());
  ctl->sltLayout->Choose(3);  // cancel
  EXPECT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 0);
  panel->StartChallenge();
  // The number chosen becomes the challenge tier of the record: 2 here is read back as 2 below.
  // Choice 3 before it only cancelled, so exactly one post is expected.
  ctl->sltLayout->Choose(2);
  ASSERT_EQ(posts.Count(MsgCenter::Type::City_GetTo), 1);
  std::shared_ptr<BtlInfo> info;
  // The payload has to be exactly a shared pointer to BtlInfo; with another type the cast throws
  // and the case fails.
  for (const auto& post : posts.posts)
    if (post.type == MsgCenter::Type::City_GetTo) info = std::any_cast<std::shared_ptr<BtlInfo>>(post.payload);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, BtlInfo::Type::TZLZ);
  ASSERT_TRUE(info->heroRecord);
  EXPECT_EQ(info->heroRecord->GetHeroChallengeTier(), 2);
  // The panel closes itself once the battle has been asked for.
  EXPECT_FALSE(panel->GetObject()->ActiveSelf());
}

TEST_F(ArenaChampionPanelTest, ChestsOpenOneAtATimeAndNoneWithoutAChest) {
  // With none in stock the use ends on a tip. Afterwards two are added and one is opened, leaving
  // 1 in the same count that the tier and champion rewards raise.
  panel->UseChest();
  EXPECT_EQ(TipText(), ArenaChampionPanel::kNoChestTip);
  ctl->tipLayout->Close(true);
  player->AddStoredIntJ(2);
  panel->UseChest();
  EXPECT_EQ(player->GetStoredInt28(), 1);
  EXPECT_NE(TipText().find(ArenaChampionPanel::kChestJoiner), std::string::npos);
}

}  // namespace
}  // namespace game::test
