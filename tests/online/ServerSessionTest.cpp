// The signed envelope against a scripted peer: what goes out, how each kind of reply is
// checked and dispatched, retries, the clock and the session's timers.

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "core/OutsideJson.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Button.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "online/OnlineKeys.h"
#include "support/LocalHttpServer.h"

namespace game::test {
namespace {

namespace k = OnlineKeys;
using Json = nlohmann::ordered_json;

// Plays the server's part with a local HTTP peer whose reply texts are written out by each test. A
// test queues its replies, sends a request through the real session, runs frames, then reads the
// effect on the callback, the dialogs, the clock, the save or the log. The peer hands replies out
// in the order they were queued and records what arrived, and both lists are shared under one
// mutex. A reply has to be queued before the request that takes it, since a request that finds
// none gets a default one.
constexpr const char* kSigning = "peer-signing-text";

std::string Md5(const std::string& text) { return engine::crypto::Md5Hex(text); }

// A reply of the peer: data as written, signed as a server signs it unless told otherwise.
std::string Reply(const std::string& dataText, const std::string& signedText, const std::string& code = "0",
                  const std::string& message = "", int64_t time = kDeviceSeconds + 100, bool goodSign = true) {
  // One text serves both the signature and the envelope, because the time is hashed as decimal
  // digits.
  const std::string t = std::to_string(time);
  // The signed text is separate from the data text because the two can differ: empty data is
  // written as two quotes but signed as nothing. The bad signature keeps the 32 characters of an
  // MD5 hex text, so only its value is wrong.
  const std::string sign = goodSign ? Md5(signedText + t + kSigning) : std::string(32, 'a');
  // Code and message go in unescaped, so a caller must not pass quotes or backslashes in them.
  return R"({"data":)" + dataText + R"(,"time":)" + t + R"(,"sign":")" + sign + R"(","code":")" + code +
         R"(","msg":")" + message + R"("})";
}

// A list nested n deep: [[...]].
std::string Deep(size_t n) { return std::string(n, '[') + std::string(n, ']'); }

class ServerSessionTest : public OnlineFixture {
 protected:
  void SetUp() override {
    // Stored before the base set-up runs, so that anything created there already finds the peer's
    // signing text.
    engine::Prefs::Get().SetString(std::string(k::kSigningSetting), kSigning);
    OnlineFixture::SetUp();
    peer.Route("POST", "/game/(.*)", [this](const testsupport::HttpRequestSeen& r) {
      std::lock_guard<std::mutex> lock(mutex);
      // Recorded before the queue is looked at, so a request without a queued reply is counted
      // too.
      seen.push_back(r);
      testsupport::HttpReply reply;
      if (replies.empty()) return reply;
      reply = replies.front();
      replies.pop_front();
      return reply;
    });
    // The route is in place before the peer starts, and its address is asked for only afterwards.
    peer.Start();
    session->baseUrl = peer.Url("/game/");
  }

  void Answer(const std::string& body, int status = 200) {
    std::lock_guard<std::mutex> lock(mutex);
    replies.push_back({status, body, {}});
  }
  // Counts requests that arrived, which happens before their reply goes out; a higher count
  // doesn't mean that the session has handled the reply.
  size_t Seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen.size();
  }
  // Returns a copy, so the caller reads it without the lock. An index not reached yet throws.
  testsupport::HttpRequestSeen SeenAt(size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return seen.at(i);
  }

  // Sends one request with the tag and runs frames until its reply is handled.
  struct Outcome {
    // Kept apart from the value because a callback with null and no callback at all are different
    // results.
    bool called = false;
    std::optional<Json> value;  // none: called with none
  };
  Outcome Send(const Json& body, const std::string& tag = std::string(ServerSession::kDefaultTag)) {
    // Shared with the callback, because a retry from the dialog can call it after this method has
    // returned.
    auto out = std::make_shared<Outcome>();
    // Taken before the request starts, so that requests sent earlier in the same test don't end
    // the wait.
    const size_t before = Seen();
    session->StartRoutine(session->SendSignedRequest(
        session->baseUrl + "x", body,
        [out](const Json* data) {
          out->called = true;
          if (data) out->value = *data;
        },
        tag));
    // Waits for the request to arrive and not for the callback, since many replies rightly never
    // lead to one.
    EXPECT_TRUE(RunUntil([&] { return Seen() > before; }));
    // The reply is handled in a frame after it arrived.
    for (int i = 0; i < 5; ++i) {
      engine::Http::Get().WaitForActivity(20);
      Frame();
    }
    return *out;
  }

  testsupport::LocalHttpServer peer;
  std::mutex mutex;
  std::vector<testsupport::HttpRequestSeen> seen;
  std::deque<testsupport::HttpReply> replies;
};

TEST_F(ServerSessionTest, ARequestGoesOutAsAsciiWithTheFixedPairTheTimeAndItsSignature) {
  Answer(Reply("\"\"", ""));
  Send(Json{{"a", "é"}});
  const auto r = SeenAt(0);
  // The two UTF-8 bytes of the letter leave as a six-character escape, and the signature below
  // covers that escaped form.
  EXPECT_EQ(r.body, R"({"a":"\u00e9"})");
  EXPECT_EQ(r.Header("x-sect-client"), k::kClientHeaderValue);
  EXPECT_NEAR(std::stoll(r.Header("x-sect-time")), kDeviceSeconds, 2);  // whole Unix seconds
  EXPECT_EQ(r.Header("x-sect-sign"), Md5(r.body + r.Header("x-sect-time") + kSigning));
}

// Each row gives a reply and the complete visible result: whether the callback ran, with what
// value, and which dialog or tip appeared. A row that expects no callback thereby also proves that
// the refused data went nowhere.
TEST_F(ServerSessionTest, RepliesAreCheckedThenDispatchedByTheirCode) {
  struct Case {
    const char* name;
    std::string reply;
    std::string tag;
    bool called;
    std::optional<Json> value;
    bool signatureDialog;
    bool retryDialog;
    bool tip;
  };
  const std::string def(ServerSession::kDefaultTag);
  // The escaped row shows that the signature covers the data in unescaped form, not the characters
  // as received. Empty text reaches the callback as null, while an empty list arrives as a list.
  // The deepest allowed data is one level below the limit because the envelope object is itself a
  // level.
  const Case cases[] = {
      {"success", Reply(R"({"a":"é","b":[1,2]})", R"({"a":"é","b":[1,2]})"), def, true, Json{{"a", "é"}, {"b", {1, 2}}},
       false, false, false},
      {"success, escaped form signed unescaped", Reply(R"({"a":"\u00e9"})", R"({"a":"é"})"), def, true,
       Json{{"a", "é"}}, false, false, false},
      {"success, empty text", Reply("\"\"", ""), def, true, std::nullopt, false, false, false},
      {"success, empty list", Reply("[]", "[]"), def, true, Json::array(), false, false, false},
      {"success, empty list, bad signature", Reply("[]", "[]", "0", "", kDeviceSeconds, false), def, false,
       std::nullopt, true, false, false},
      {"bad signature", Reply(R"({"a":1})", R"({"a":1})", "0", "", kDeviceSeconds, false), def, false, std::nullopt,
       true, false, false},
      {"fatal code", Reply("\"\"", "", "999", "banned"), def, false, std::nullopt, false, false, false},
      {"notice code", Reply("\"\"", "", "100", "kept"), def, false, std::nullopt, false, false, true},
      {"other code", Reply("\"\"", "", "7", "no"), def, false, std::nullopt, false, true, false},
      {"other code, callback tag", Reply("\"\"", "", "7", "no"), std::string(ServerSession::kCallbackTag), true,
       Json("no"), false, false, false},
      {"not JSON", "<html>", def, false, std::nullopt, false, true, false},
      {"a member missing", R"({"data":"","time":5,"code":"0","msg":""})", def, false, std::nullopt, false, true, false},
      {"time not a number", R"({"data":"","time":"soon","sign":"x","code":"0","msg":""})", def, false, std::nullopt,
       false, true, false},
      {"data a plain text", Reply("\"x\"", "x"), def, false, std::nullopt, false, true, false},
      // Refused before it is read: copying or signing so deep a value would overflow the stack.
      {"data nested 60,000 deep, unsigned", Reply(Deep(60000), "[]", "0", "", kDeviceSeconds, false), def, false,
       std::nullopt, false, true, false},
      {"data nested 60,000 deep, signed", Reply(Deep(60000), Deep(60000)), def, false, std::nullopt, false, true,
       false},
      {"data nested as deep as allowed",
       Reply(Deep(ServerSession::kMaxReplyDepth - 1), Deep(ServerSession::kMaxReplyDepth - 1)), def, true,
       Json::parse(Deep(ServerSession::kMaxReplyDepth - 1)), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes what the row before left open; otherwise its dialog or tip would count for this row.
    ctl->tipLayout->Close(true);
    Answer(c.reply);
    const Outcome got = Send(Json{{"q", 1}}, c.tag);
    EXPECT_EQ(got.called, c.called);
    EXPECT_EQ(got.value, c.value);
    const bool dialog = ctl->tipLayout->IsSelectShowing();
    const std::string text = ctl->tipLayout->SelectText();
    // The text and label count only while the dialog shows, so a leftover text from an earlier row
    // can't match.
    EXPECT_EQ(dialog && text == ServerSession::kSignatureFailureText, c.signatureDialog);
    EXPECT_EQ(dialog && ctl->tipLayout->NoLabel() == ServerSession::kRetryLabel, c.retryDialog);
    EXPECT_EQ(ctl->tipLayout->IsTipShowing(), c.tip);
    if (c.tip) {
      EXPECT_EQ(TipText(), "kept");
    }
    // The fatal code opens a dialog that is neither the signature nor the retry one, so both flags
    // are false in its row and its text and labels are checked here.
    if (std::string(c.name) == "fatal code") {
      EXPECT_TRUE(dialog);
      EXPECT_EQ(text, "banned");
      EXPECT_EQ(ctl->tipLayout->YesLabel(), ServerSession::kQuitLabel);
      EXPECT_EQ(ctl->tipLayout->NoLabel(), ServerSession::kQuitLabel);
    }
  }
}

TEST_F(ServerSessionTest, TheDialogsButtonsQuitOnlyWhereTheyShould) {
  // Another code: the first button closes the dialog outside the quitting scene.
  Answer(Reply("\"\"", "", "7", "busy"));
  Send(Json{{"q", 1}});
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->YesLabel(), ServerSession::kThirdLabel);
  ctl->tipLayout->btnY->Click();
  EXPECT_FALSE(engine::Device::Get().QuitRequested());
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(Seen(), 1u);  // no retry

  // A failed signature: both buttons end the application.
  Answer(Reply(R"({"a":1})", R"({"a":1})", "0", "", kDeviceSeconds, false));
  Send(Json{{"q", 1}});
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  // This is the button that retries after a network failure; here it has to quit instead.
  ctl->tipLayout->btnN->Click();
  EXPECT_TRUE(engine::Device::Get().QuitRequested());
}

TEST_F(ServerSessionTest, TheClockFollowsCheckedRepliesOnlyAndTheRecordNeverGoesBack) {
  auto& save = SaveFile::GetInstanceSave();
  // The session writes server times into the player record, so the test needs one of its own.
  save.player = std::make_shared<PlayerData>();
  Answer(Reply("\"\"", "", "0", "", 5000));
  Send(Json{{"q", 1}});
  EXPECT_EQ(session->time, 5000);
  EXPECT_EQ(save.player->lastServerTime, 5000);
  EXPECT_EQ(save.player->clock, 5000);
  Answer(Reply("\"\"", "", "0", "", 4000));
  Send(Json{{"q", 1}});
  // The session's time follows the server down from 5000 to 4000, but the record keeps the higher
  // value.
  EXPECT_EQ(session->time, 4000);  // back
  EXPECT_EQ(save.player->lastServerTime, 5000);
  EXPECT_EQ(save.player->clock, 5000);
  // 9000 is above both stored times, so taking it over by mistake would show in either of them.
  Answer(Reply(R"({"a":1})", R"({"a":1})", "0", "", 9000, false));
  Send(Json{{"q", 1}});
  EXPECT_EQ(session->time, 4000);  // a reply that failed its check moves nothing
  EXPECT_EQ(save.player->lastServerTime, 5000);
}

TEST_F(ServerSessionTest, EachRetrySignsTheSameBodyAnew) {
  Answer("", 500);
  Send(Json{{"b", "é"}});
  ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
  EXPECT_EQ(ctl->tipLayout->SelectText(), ServerSession::kNetworkFailureText);
  for (int retry = 1; retry <= 2; ++retry) {
    // Moves the clock on, so that the next attempt must carry another time and with it another
    // signature.
    engine::Device::Get().AdvanceManualClock(7);
    // The first retry fails as well, which brings the dialog back for the second; only the second
    // gets a valid reply.
    if (retry == 1) Answer("", 502);
    if (retry == 2) Answer(Reply("\"\"", ""));
    ctl->tipLayout->btnN->Click();
    // The first attempt is already counted, so retry 1 has arrived once two requests are seen, and
    // retry 2 at three.
    ASSERT_TRUE(RunUntil([&] { return Seen() > static_cast<size_t>(retry); }));
    for (int i = 0; i < 5; ++i) {
      engine::Http::Get().WaitForActivity(20);
      Frame();
    }
    // Compares each attempt with the one just before it: retry 1 with request 0, retry 2 with
    // request 1.
    const auto first = SeenAt(retry - 1);
    const auto again = SeenAt(retry);
    EXPECT_EQ(again.body, first.body);
    EXPECT_NE(again.Header("x-sect-time"), first.Header("x-sect-time"));
    EXPECT_EQ(again.Header("x-sect-sign"), Md5(again.body + again.Header("x-sect-time") + kSigning));
  }
  EXPECT_FALSE(ctl->tipLayout->IsSelectShowing());
}

TEST_F(ServerSessionTest, AReplyNestedAMillionDeepIsAFailedRequestAndItsRetryGoesOn) {
  // Within the cap of a reply that carries a save: only its depth refuses it.
  const std::string deep = Reply(Deep(1000000), Deep(1000000));
  // The nested data alone is 2,000,000 characters. If the text exceeded the cap, its size would
  // refuse it and the depth check would go untested.
  ASSERT_LT(deep.size(), OutsideJson::kStoredCap);
  EXPECT_FALSE(ServerSession::CheckReply(deep, OutsideJson::kStoredCap).wellFormed);
  Answer(deep);
  std::optional<Json> got;
  session->RequestUserSave("u2", [&](const Json* data) { got = data ? *data : Json(); });
  ASSERT_TRUE(RunUntil([&] { return ctl->tipLayout->IsSelectShowing(); }));
  EXPECT_EQ(ctl->tipLayout->SelectText(), ServerSession::kNetworkFailureText);
  EXPECT_EQ(ctl->tipLayout->NoLabel(), ServerSession::kRetryLabel);
  Answer(Reply(R"({"saveText":""})", R"({"saveText":""})"));
  // The retry reuses the original callback, which the refused reply left uncalled.
  ctl->tipLayout->btnN->Click();
  ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (Json{{"saveText", ""}}));
}

TEST_F(ServerSessionTest, TheServerListSignsItsEmptyBodyOverTheTimeAlone) {
  Answer(Reply(R"([{"sid":"1","sname":"One"}])", R"([{"sid":"1","sname":"One"}])"));
  std::optional<Json> got;
  session->RequestServerList([&](const Json* data) { got = data ? *data : Json(); });
  ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
  const auto r = SeenAt(0);
  EXPECT_EQ(r.path, "/game/serverList");
  EXPECT_EQ(r.body, "");
  // With an empty body the signed text is just the time followed by the signing text.
  EXPECT_EQ(r.Header("x-sect-sign"), Md5(r.Header("x-sect-time") + kSigning));
  EXPECT_EQ((*got)[0]["sname"], "One");
}

TEST_F(ServerSessionTest, AnEmptyPendingListIsAskedAgainTwoSecondsLaterAndThatReplyIsTheCallbacks) {
  // Both replies are empty, so a session that kept asking until it got an entry would send a third
  // request.
  Answer(Reply(R"({"pending":[]})", R"({"pending":[]})"));
  Answer(Reply(R"({"pending":[]})", R"({"pending":[]})"));
  int calls = 0;
  session->QueryPendingList([&](const Json* data) {
    ++calls;
    EXPECT_TRUE((*data)["pending"].empty());
  });
  ASSERT_TRUE(RunUntil([&] { return Seen() == 1; }));
  const double asked = engine::Time::UnscaledTime();
  ASSERT_TRUE(RunUntil([&] { return Seen() == 2; }));
  // The starting time is read after the first request was seen, hence the small allowance.
  EXPECT_GE(engine::Time::UnscaledTime() - asked, ServerSession::kPendingRepeatSeconds - 0.1);
  ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
  // Frames go on after the callback, to give a third request or a second call the chance to show.
  for (int i = 0; i < 180; ++i) Frame();
  EXPECT_EQ(Seen(), 2u);
  EXPECT_EQ(calls, 1);
}

TEST_F(ServerSessionTest, AnUploadAnsweredWithTheEmptyTextMarksTheSaveUploaded) {
  // The server id is part of the key under which the save is stored, and the last check reads that
  // key.
  ServerSession::serverId = "s1";
  auto& save = SaveFile::GetInstanceSave();
  save.player = std::make_shared<PlayerData>();
  save.SaveGame(false);
  ASSERT_TRUE(save.IsUploadPending());
  // This reply reaches callbacks as null, which must still count as a successful upload.
  Answer(Reply("\"\"", ""));
  save.UploadSaveIfPending(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !save.IsUploadPending(); }));
  const Json body = Json::parse(SeenAt(0).body);
  // The counter travels as text, and the save is the stored text itself, unchanged.
  EXPECT_EQ(body["saveCount"], "1");
  EXPECT_EQ(body["save"], engine::Prefs::Get().GetString(SaveFile::SaveKeyOf("s1"), ""));
}

TEST_F(ServerSessionTest, NoSecretReachesTheLog) {
  session->accountToken = "tok-secret-1";
  // Two failures are provoked, a bad signature and a server error, both with the token in the
  // request body.
  Answer(Reply(R"({"a":1})", R"({"a":1})", "0", "", kDeviceSeconds, false));
  Send(Json{{"token", session->accountToken}});
  Answer("", 500);
  Send(Json{{"token", session->accountToken}});
  // Without any entry the loop below would pass without checking anything.
  EXPECT_FALSE(engine::Log::Entries().empty());
  for (const auto& entry : engine::Log::Entries()) {
    EXPECT_EQ(entry.text.find("tok-secret-1"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(kSigning), std::string::npos) << entry.text;
  }
}

}  // namespace
}  // namespace game::test
