// The session's timers and the catalogue's own reply handling, answered by a stand-in
// hook (no network); and the text cipher of the online side.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/StringCipher.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/AndroidSide.h"
#include "engine/Prefs.h"
#include "online/AesTextCipher.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"
#include "support/GameReset.h"
#include "support/HeldSession.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

// Drives the session without a network: its reply hook passes each request to a function the test
// can set, and that function calls back at once. Effects can therefore be checked right after the
// call, with no frames run. While no function is set, a request is recorded but stays unanswered,
// which stands for a failed one. The cipher test at the end uses none of this.
class SessionRequestsTest : public ResetTest {
 protected:
  void SetUp() override {
    ServerSession::serverId = "s1";
    session.replyHook = [this](const ServerSession::Request& r, OnFinish done) {
      // Looked up at each request, so a test can change the answer midway; calling an empty
      // function would throw.
      if (answer) answer(r, done);
    };
  }
  // Counts since the list was last cleared, answered or not.
  int Count(int kind) const {
    int n = 0;
    for (const auto& r : session.sent) n += r.request == kind ? 1 : 0;
    return n;
  }

  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  // Refers into the holder above and so has to be declared after it.
  ServerSession& session = *heldSession;
  std::function<void(const ServerSession::Request&, const OnFinish&)> answer;
};

TEST_F(SessionRequestsTest, TheTimersRunOnlyWithARecordAndAFrameAddsOneSecondAtMost) {
  session.time = 1000;
  session.Upkeep(500.0);  // no record: nothing runs
  EXPECT_EQ(session.time, 1000);
  EXPECT_TRUE(session.sent.empty());

  auto& save = SaveFile::GetInstanceSave();
  save.player = std::make_shared<PlayerData>();
  // A frame of 2.5 seconds moves the clock by one second and drops the rest, yet the heartbeat's
  // timer gathers all of it: 2.5 + 117 = 119.5, just short of 120.
  session.Upkeep(2.5);
  EXPECT_EQ(session.time, 1001);
  EXPECT_EQ(save.player->clock, 1001);
  EXPECT_EQ(session.secondTimer, 0);
  for (int i = 0; i < 117; ++i) session.Upkeep(1.0);  // 119.5 s gathered for the heartbeat
  EXPECT_EQ(Count(ServerSession::kHeartbeat), 0);
  session.Upkeep(1.0);
  EXPECT_EQ(Count(ServerSession::kHeartbeat), 1);
  // Brings the total to 2.5 + 118 + 180 = 300.5 seconds, past the upload's 300 and the second
  // heartbeat, but short of a third.
  for (int i = 0; i < 180; ++i) session.Upkeep(1.0);
  EXPECT_EQ(Count(ServerSession::kSaveUpload), 1);  // 300 s: the pending save is tried
  EXPECT_EQ(Count(ServerSession::kHeartbeat), 2);
}

TEST_F(SessionRequestsTest, TheHeartbeatsMailFlagIsOneOrNothing) {
  // The member parsed as a whole number; a reply without it clears a flag set before.
  const Json none = Json::object();
  // The order matters: the reply without the member follows one that set the flag, so the flag has
  // to be cleared and not merely left alone.
  for (const auto& [flag, mail] : std::vector<std::pair<Json, bool>>{
           {1, true}, {0, false}, {"1", true}, {2, false}, {"01", true}, {none, false}, {"x", false}}) {
    // The flag is captured under a new name because C++17 lambdas can't capture a structured
    // binding directly.
    answer = [&, &mailFlag = flag](const ServerSession::Request&, const OnFinish& done) {
      const Json data = mailFlag == none ? Json::object() : Json{{"mail", mailFlag}};
      done(&data);
    };
    session.SendHeartbeat(3, nullptr);
    EXPECT_EQ(session.hasEm, mail) << flag.dump();
  }
  EXPECT_EQ(session.sent.back().body, (Json{{"token", ""}, {"level", 3}}));
}

TEST_F(SessionRequestsTest, ARankingValueIsPostedOnlyWhenItChangedAndKeptOnlyWhenAcknowledged) {
  auto& save = SaveFile::GetInstanceSave();
  save.player = std::make_shared<PlayerData>();
  // Equal to the value assumed when nothing was stored, so the first submit finds no change.
  save.player->rankScore = 0;
  const std::string key(OnlineKeys::kRankKeyLunjian);
  int calls = 0;
  session.SubmitRankScore(RKType::lunjian, [&](const Json* data) {
    EXPECT_EQ(data, nullptr);
    ++calls;
  });
  EXPECT_EQ(calls, 1);  // unchanged from the stored 0: at once, nothing sent
  EXPECT_TRUE(session.sent.empty());

  save.player->rankScore = 140;
  session.SubmitRankScore(RKType::lunjian, [&](const Json*) { ++calls; });  // no answer: a failed post
  ASSERT_EQ(Count(ServerSession::kRankScore), 1);
  EXPECT_EQ(session.sent.back().body, (Json{{"token", ""}, {"kind", 1}, {"value", 140}}));
  // The unanswered post leaves the stored value at 0, so the next submit still sees 140 as new and
  // sends it again.
  EXPECT_EQ(save.GetServerPrefInt(key, 0), 0);
  EXPECT_EQ(calls, 1);

  answer = [](const ServerSession::Request&, const OnFinish& done) {
    const Json ok = Json::object();
    done(&ok);
  };
  session.SubmitRankScore(RKType::lunjian, [&](const Json* data) {
    EXPECT_NE(data, nullptr);
    ++calls;
  });
  EXPECT_EQ(save.GetServerPrefInt(key, 0), 140);
  EXPECT_EQ(calls, 2);
  // 140 is now stored, so this submit sends nothing and the count stays at 2.
  session.SubmitRankScore(RKType::lunjian, nullptr);
  EXPECT_EQ(Count(ServerSession::kRankScore), 2);
  ServerSession::serverId = "s2";  // another server has its own last value
  session.SubmitRankScore(RKType::lunjian, nullptr);
  EXPECT_EQ(Count(ServerSession::kRankScore), 3);
}

TEST_F(SessionRequestsTest, AnEmptyPendingListIsAskedOnceMore) {
  for (const bool fullFirst : {false, true}) {
    session.sent.clear();
    int asked = 0;
    answer = [&](const ServerSession::Request&, const OnFinish& done) {
      // In the second round the first reply has an entry, so one request is enough; in the first
      // round both are empty and only the second reaches the callback.
      const Json list = fullFirst && asked == 0 ? Json::array({1}) : Json::array();
      ++asked;
      const Json data = {{"pending", list}};
      done(&data);
    };
    std::vector<Json> got;
    session.QueryPendingList([&](const Json* data) { got.push_back(*data); });
    EXPECT_EQ(Count(ServerSession::kPendingList), fullFirst ? 1 : 2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["pending"].empty(), !fullFirst);
  }
  session.sent.clear();
  answer = [](const ServerSession::Request&, const OnFinish& done) {
    const Json data = {{"pending", Json::array()}};
    done(&data);
  };
  // Takes no callback, yet repeats the request after an empty list in the same way.
  session.RequestAndContinue();
  EXPECT_EQ(Count(ServerSession::kPendingList), 2);
}

TEST_F(SessionRequestsTest, TheRequestedFieldsAreOneListInOrder) {
  Json body = Json::object();
  body["token"] = "t";
  // The first call creates the list and the second appends to it, leaving the members already in
  // the body alone.
  ServerSession::AddRequestedField(body, "save");
  ServerSession::AddRequestedField(body, "grade");
  EXPECT_EQ(body.dump(), R"({"token":"t","fields":["save","grade"]})");
  session.RequestOwnProfile(nullptr);
  EXPECT_EQ(session.sent.back().body["fields"], (Json{"uid", "name", "level", "avatar", "saveCount", "save", "grade"}));
  session.RequestUserSave("u7", nullptr);
  // Compared as text, which also fixes the order of the members.
  EXPECT_EQ(session.sent.back().body.dump(), R"({"uid":"u7","token":"","fields":["save","grade"]})");
}

TEST_F(SessionRequestsTest, TheBaseAddressFollowsThePlatformText) {
  // Both addresses are stored before a session is built, because each session here has its address
  // as soon as it exists.
  engine::Prefs::Get().SetString(std::string(OnlineKeys::kBaseUrlSetting), "http://127.0.0.1:1/a/");
  engine::Prefs::Get().SetString(std::string(OnlineKeys::kBaseUrl2Setting), "http://127.0.0.1:1/b/");
  test::SceneHeld<ServerSession> heldFirst = test::MakeHeldSession();
  ServerSession& first = *heldFirst;
  EXPECT_EQ(first.baseUrl, "http://127.0.0.1:1/a/");
  EXPECT_EQ(ServerSession::instance, &first);
  // Affects the session made next, which takes the second address.
  engine::AndroidSide::Get().SetPlatformText("other");
  test::SceneHeld<ServerSession> heldSecond = test::MakeHeldSession();
  ServerSession& second = *heldSecond;
  EXPECT_EQ(ServerSession::instance, &second);  // the latest one the scene holds
  ServerSession plain;                          // held by no scene: never the live session
  EXPECT_EQ(ServerSession::instance, &second);
  EXPECT_EQ(second.baseUrl, "http://127.0.0.1:1/b/");
  EXPECT_EQ(second.userName, ServerSession::kDefaultUserName);
  EXPECT_EQ(second.accountGrade, 0);
  second.SetAccountGrade("12");
  EXPECT_EQ(second.accountGrade, 12);
  // Text that isn't a number gives 0 and doesn't keep the earlier 12.
  second.SetAccountGrade("x");
  EXPECT_EQ(second.accountGrade, 0);
}

TEST(AesTextCipherTest, FailuresGiveNone) {
  const std::string key = AesTextCipher::SharedKey();
  const auto text = AesTextCipher::EncryptText("存档 text", key);
  // Stops here on failure, since the lines below dereference the result.
  ASSERT_TRUE(text);
  EXPECT_EQ(AesTextCipher::DecryptText(*text, key), "存档 text");
  // Empty input counts as a failure in both directions.
  EXPECT_FALSE(AesTextCipher::EncryptText("", key));
  EXPECT_FALSE(AesTextCipher::DecryptText("", key));
  // Sixteen characters is a valid AES key length, so this key is refused for its content, unlike
  // the five-character one below.
  EXPECT_FALSE(AesTextCipher::DecryptText(*text, "0123456789abcdef"));  // wrong key
  EXPECT_FALSE(AesTextCipher::DecryptText("not*base64!", key));
  EXPECT_FALSE(AesTextCipher::EncryptText("x", "short"));
}

}  // namespace
}  // namespace game::test
