// The login chain: its order and waits through a stand-in hook, the merge of the server's
// save copy with the local one, and whole logins against the reference server.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "OnlineFixture.h"
#include "core/StringCipher.h"
#include "data/SaveFile.h"
#include "engine/AndroidSide.h"
#include "engine/Button.h"
#include "engine/Prefs.h"
#include "online/OnlineKeys.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "support/HeldSession.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kServer = "s1";
constexpr const char* kUser = "u7";

// A plain save text with its counter and a marker, signed for the user (or tampered after).
std::string PlainSave(int counter, const std::string& mark, const std::string& user, bool tamper = false) {
  // The digest is taken over the text while the placeholder stands in its field, and only then put
  // in the placeholder's place. The order matters, since a digest cannot cover itself. The JSON
  // type keeps its keys in insertion order, so the same input gives the same text.
  Json table = Json::object();
  table[std::string(SaveFile::kCounterKey)] = counter;
  table["mark"] = mark;
  table[std::string(SaveFile::kDigestKey)] = std::string(SaveFile::kPlaceholder);
  std::string text = table.dump();
  const std::string digest = SaveFile::ComputeDigest(user, kServer, text);
  text.replace(text.find(SaveFile::kPlaceholder), SaveFile::kPlaceholder.size(), digest);
  // Done after signing, so the digest no longer fits: "local" becomes "local!" while the stored
  // digest is still that of "local".
  if (tamper) text.replace(text.find(mark), mark.size(), mark + "!");
  return text;
}
std::string Enciphered(const std::string& plain) {
  // A failed encryption throws at value() and so fails the test, instead of passing an empty text
  // on.
  return StringCipher::EncryptText(plain, StringCipher::DefaultKey()).value();
}
// The marker of the stored save; "none" without one.
std::string StoredMark() {
  const auto plain = SaveFile::GetInstanceSave().LoadSaveText("");
  if (!plain) return "none";
  // Both markers in use, "local" and "serve", have five letters, so the cut turns a tampered
  // "local!" back into "local" and a case can name which copy won without regard to tampering.
  return Json::parse(*plain)["mark"].get<std::string>().substr(0, 5);
}
size_t KeptAside() {
  size_t n = 0;
  for (const auto& key : engine::Prefs::Get().Keys()) n += key.starts_with(SaveFile::kBackupKey) ? 1 : 0;
  return n;
}

// Hands replies straight to the session's handlers, with no HTTP and no frames, so each result can
// be checked as soon as the call returns.
class SaveMergeTest : public ResetTest {
 protected:
  void SetUp() override { ServerSession::serverId = kServer; }
  test::SceneHeld<ServerSession> heldSession = test::MakeHeldSession();
  // Refers into heldSession, which owns the session and must therefore be declared before it.
  ServerSession& session = *heldSession;
};

TEST_F(SaveMergeTest, TheLoginReplyMergesTheServerCopyWithTheLocalSave) {
  // A changed save was altered after signing, so its digest fails; one from before a login is
  // signed with an empty user id.
  enum Local { kNone, kValid, kChanged, kBeforeLogin };
  struct Case {
    const char* name;
    Local local;
    std::optional<std::string> server;  // the plain copy; "bad" does not decipher
    std::string member;
    std::string mark;  // the stored save after the merge
    size_t aside;      // texts set aside
    bool tip = false;  // the unreadable-save tip is due
  };
  // The local counter is 5 throughout, and the copy counts with the higher of its inner counter
  // and the member. An inner 5 with member "6" wins, as does an inner 7 with an empty member,
  // while 4 with "4" loses. On a tie the local save stays only if its digest holds. A copy that
  // cannot be used is ignored even with member "9", and then a changed local save stays too. The
  // tip is due when a changed save is set aside, not when a valid one is merely outcounted.
  const Case cases[] = {
      {"equal counters, valid digest", kValid, PlainSave(5, "serve", kUser), "5", "local", 0},
      {"equal counters, changed save", kChanged, PlainSave(5, "serve", kUser), "5", "serve", 1, true},
      {"higher inner counter, empty member", kValid, PlainSave(7, "serve", kUser), "", "serve", 1},
      {"higher member counter", kValid, PlainSave(5, "serve", kUser), "6", "serve", 1},
      {"higher local counter", kValid, PlainSave(4, "serve", kUser), "4", "local", 0},
      {"no server copy, valid digest", kValid, std::nullopt, "", "local", 0},
      {"no server copy, save from before a login", kBeforeLogin, std::nullopt, "", "local", 0},
      {"no server copy, changed save", kChanged, std::nullopt, "", "none", 1, true},
      {"copy does not decipher", kChanged, "bad", "9", "local", 0},
      {"copy is no save table", kValid, "[1,2]", "9", "local", 0},
      {"no local save, a copy", kNone, PlainSave(3, "serve", kUser), "3", "serve", 0},
      {"neither copy", kNone, std::nullopt, "", "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::Get().DeleteAll();
    auto& save = SaveFile::GetInstanceSave();
    // The last argument true passes plain text to be enciphered on the way in; with false the text
    // is stored as it stands.
    if (c.local != kNone)
      save.StoreSaveText(PlainSave(5, "local", c.local == kBeforeLogin ? "" : kUser, c.local == kChanged), true);
    Json data = {{"uid", kUser}, {"level", "x"}};
    // Without a server copy the member is left out altogether, which differs from "bad", where it
    // is present but cannot be deciphered.
    if (c.server) data["save"] = *c.server == "bad" ? "not-a-cipher-text" : Enciphered(*c.server);
    data["saveCount"] = c.member;
    bool finished = false;
    session.OnLoginReply(&data, [&](const Json*) { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(session.userId, kUser);
    EXPECT_EQ(StoredMark(), c.mark);
    EXPECT_EQ(KeptAside(), c.aside);
    EXPECT_EQ(save.unreadableSave, c.tip);
    // The save object is shared by all the cases and deleting the preferences does not touch this
    // flag, so it would carry over into the next case.
    save.unreadableSave = false;
  }
}

// An empty id in the check's reply means the account is unknown, so the session goes on to
// register. The save under this server's key is set aside, while other servers' saves and plain
// settings must stay.
TEST_F(SaveMergeTest, ANewAccountSetsOnlyThisServersSaveAside) {
  auto& prefs = engine::Prefs::Get();
  SaveFile::GetInstanceSave().StoreSaveText(PlainSave(5, "local", kUser), true);
  prefs.SetString(SaveFile::SaveKeyOf("other"), "another server's save");
  prefs.SetInt("sound", 1);
  session.configHead = "dev";
  const Json check = {{"uid", ""}, {"fx", "1"}};
  // The callback may be empty, and the handler has to cope with that.
  session.OnAccountCheckReply(&check, nullptr);
  EXPECT_TRUE(session.hasFX);
  EXPECT_TRUE(SaveFile::GetInstanceSave().unreadableSave);
  EXPECT_EQ(StoredMark(), "none");
  EXPECT_EQ(KeptAside(), 1u);
  EXPECT_EQ(prefs.GetString(SaveFile::SaveKeyOf("other"), ""), "another server's save");
  EXPECT_EQ(prefs.GetInt("sound", 0), 1);
  ASSERT_FALSE(session.sent.empty());
  EXPECT_EQ(session.sent.back().request, ServerSession::kRegister);
  EXPECT_EQ(session.sent.back().body["name"], "侠客");  // the head's letters stay out of the name
  EXPECT_EQ(session.sent.back().value, 0);
}

class LoginChainTest : public OnlineFixture {};

// Each case breaks one reply of the chain. The chain must stop there, leave the save alone and
// offer a retry. The account check matters most: if an unreadable id passed for an empty one, the
// player would be registered anew and the local save set aside.
TEST_F(LoginChainTest, ASignedReplyThatDoesNotReadIsAFailedRequestNeverANewAccount) {
  ServerSession::serverId = kServer;
  struct Case {
    const char* name;
    int request;  // the reply that does not read
    Json data;
  };
  const Case cases[] = {
      {"check: the id a list", ServerSession::kAccountCheck, {{"uid", {"u1"}}, {"fx", 0}}},
      {"check: the id a table", ServerSession::kAccountCheck, {{"uid", {{"a", 1}}}}},
      {"check: the id true", ServerSession::kAccountCheck, {{"uid", true}}},
      {"check: no id", ServerSession::kAccountCheck, {{"fx", 0}}},
      {"check: the flag a list", ServerSession::kAccountCheck, {{"uid", ""}, {"fx", {1}}}},
      {"check: a list", ServerSession::kAccountCheck, Json::array({"u1"})},
      {"profile: the name a list", ServerSession::kOwnProfile, {{"uid", "u1"}, {"name", {"x"}}}},
      {"profile: the save a number", ServerSession::kOwnProfile, {{"uid", "u1"}, {"save", 5}}},
      {"profile: the counter a table", ServerSession::kOwnProfile, {{"uid", "u1"}, {"saveCount", {{"a", 1}}}}},
      {"profile: an empty id", ServerSession::kOwnProfile, {{"uid", ""}}},
      {"token: a number", ServerSession::kToken, {{"token", 5.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctl->tipLayout->Close(true);
    engine::Prefs::Get().DeleteAll();
    SaveFile::GetInstanceSave().StoreSaveText(PlainSave(5, "local", kUser), true);
    // The hook holds this by reference, so clearing it later makes the same hook give a good
    // answer to the repeated request.
    bool broken = true;
    session->replyHook = [&](const ServerSession::Request& r, OnFinish done) {
      Json answer = Json::object();
      if (r.request == ServerSession::kToken) answer["token"] = "T1";
      if (r.request == ServerSession::kAccountCheck) answer = {{"uid", kUser}, {"fx", 0}};
      if (r.request == ServerSession::kOwnProfile) answer = {{"uid", kUser}, {"name", "老侠"}};
      // Comes last so that it replaces the good answer made above for the same request.
      if (r.request == c.request && broken) answer = c.data;
      if (done) done(&answer);
    };
    int finished = 0;
    session->sent.clear();
    session->StartLogin([&](const Json*) { ++finished; });
    // The next test shows that 110 frames are too few for the token request and 130 are enough.
    for (int i = 0; i < 130; ++i) Frame();  // past the token's wait
    // The broken request is the last one sent, so no later step was started on a bad reply.
    EXPECT_EQ(session->sent.back().request, c.request);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(StoredMark(), "local");
    EXPECT_EQ(KeptAside(), 0u);
    ASSERT_TRUE(ctl->tipLayout->IsSelectShowing());
    EXPECT_EQ(ctl->tipLayout->SelectText(), ServerSession::kNetworkFailureText);
    // The "no" button carries the retry label, which is why the retry below clicks btnN.
    EXPECT_EQ(ctl->tipLayout->NoLabel(), ServerSession::kRetryLabel);
    // The retry asks again; a reply that reads goes on with the chain.
    broken = false;
    ctl->tipLayout->btnN->Click();
    // No frame is needed after the click: the hook answers at once, so the rest of the chain runs
    // inside it. Even when the token was the broken reply, the check and the profile follow within
    // the same click.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(session->sent.back().request, ServerSession::kOwnProfile);
    EXPECT_EQ(session->userId, kUser);
    EXPECT_EQ(StoredMark(), "local");
  }
}

TEST_F(LoginChainTest, TheTokenIsAskedTwoSecondsAfterTheStartAndTheChainEndsOnce) {
  ServerSession::serverId = kServer;
  session->replyHook = [](const ServerSession::Request& r, OnFinish done) {
    Json answer = Json::object();
    if (r.request == ServerSession::kStart) answer["notice"] = "公告";
    if (r.request == ServerSession::kToken) answer["token"] = "T1";
    if (r.request == ServerSession::kAccountCheck) answer = {{"uid", "u1"}, {"fx", 0}};
    if (r.request == ServerSession::kOwnProfile)
      answer = {{"uid", "u1"}, {"name", "老侠"}, {"grade", 3}, {"avatar", "12"}, {"level", 4}};
    // Some requests may be sent without a callback, so it is tested before the call.
    if (done) done(&answer);
  };
  int finished = 0;
  session->StartLogin([&](const Json*) { ++finished; });
  EXPECT_EQ(session->notice, "公告");
  EXPECT_EQ(session->configHead, "desktop");
  for (int i = 0; i < 110; ++i) Frame();  // under 2 s
  // Only the start request has gone out so far; the token request is still waiting.
  ASSERT_EQ(session->sent.size(), 1u);
  for (int i = 0; i < 20; ++i) Frame();
  std::vector<int> kinds;
  for (const auto& r : session->sent) kinds.push_back(r.request);
  EXPECT_EQ(kinds, (std::vector<int>{ServerSession::kStart, ServerSession::kToken, ServerSession::kAccountCheck,
                                     ServerSession::kOwnProfile}));
  EXPECT_EQ(session->sent[1].body["cfg0"], "desktop");
  // This installation's own id: another data folder is another account.
  EXPECT_EQ(session->sent[1].body["cfg1"], engine::AndroidSide::InstallationId());
  EXPECT_EQ(session->sent[1].body["cfg1"].get<std::string>().size(), 32u);
  EXPECT_EQ(session->accountToken, "T1");
  EXPECT_EQ(session->userId, "u1");
  EXPECT_EQ(session->userName, "老侠");
  EXPECT_EQ(session->accountGrade, 3);
  // The reply gave the avatar as the text "12" and the grade as a number, and both must end up as
  // numbers.
  EXPECT_EQ(session->avatarId, 12);
  EXPECT_EQ(finished, 1);
}

// Runs whole logins over HTTP against a reference server with a fresh folder, so the first login
// of a test meets a server without accounts.
class ReferenceLoginTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    dir = fs::temp_directory_path() / ("sect-login-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    server = std::make_unique<server::GameServer>(config, dir);
    server->SetLog([](const std::string&) {});
    port = server->Start(0);
    ASSERT_GT(port, 0);
    // The session already exists at this point, so the address is set on it directly.
    session->baseUrl = "http://127.0.0.1:" + std::to_string(port) + std::string(protocol::kGameBase);
  }
  void TearDown() override {
    // The server is stopped before its folder is removed.
    server.reset();
    fs::remove_all(dir);
    OnlineFixture::TearDown();
  }
  // A whole login; the kinds of its requests.
  std::vector<int> LogIn() {
    // Earlier requests are dropped, so the kinds returned belong to this login alone.
    session->sent.clear();
    bool done = false;
    session->StartLogin([&](const Json*) { done = true; });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    // A failed request would leave the retry question open; its text is printed to show which
    // failure it was.
    EXPECT_FALSE(ctl->tipLayout->IsSelectShowing()) << ctl->tipLayout->SelectText();
    std::vector<int> kinds;
    for (const auto& r : session->sent) kinds.push_back(r.request);
    return kinds;
  }

  fs::path dir;
  server::ServerConfig config;
  std::unique_ptr<server::GameServer> server;
  int port = 0;
};

TEST_F(ReferenceLoginTest, AFreshDeviceRegistersThenTheProfileAndTheUploadedCopyComeBack) {
  ServerSession::serverId = "1";
  const std::vector<int> first = LogIn();
  // On a new device the chain ends with the registration and never asks for the profile.
  EXPECT_EQ(first.back(), ServerSession::kRegister);
  const std::string uid = session->userId;
  ASSERT_FALSE(uid.empty());

  // The game's own save, uploaded.
  auto& save = SaveFile::GetInstanceSave();
  std::string plain = PlainSave(5, "local", uid);
  Json table = Json::parse(plain);
  // PlainSave() signs for kServer, "s1", but this test logs in to server "1", so the digest has to
  // be made again. The placeholder goes back first, because the digest is taken over the text that
  // holds it.
  table[std::string(SaveFile::kDigestKey)] = std::string(SaveFile::kPlaceholder);
  plain = table.dump();
  plain.replace(plain.find(SaveFile::kPlaceholder), SaveFile::kPlaceholder.size(),
                SaveFile::ComputeDigest(uid, "1", plain));
  const std::string stored = Enciphered(plain);
  save.StoreSaveText(stored, false);
  bool uploaded = false;
  session->PostJsonRequest7(0, "5", stored, [&](const Json*) { uploaded = true; });
  // The upload must have finished before the next login, or the server might have no copy to send
  // back.
  ASSERT_TRUE(RunUntil([&] { return uploaded; }));

  EXPECT_EQ(LogIn().back(), ServerSession::kOwnProfile);
  EXPECT_EQ(session->userId, uid);
  // Both copies now have counter 5 and the local digest is valid, so the merge leaves the stored
  // text untouched.
  EXPECT_EQ(engine::Prefs::Get().GetString(SaveFile::SaveKeyOf("1"), ""), stored);

  // The same installation with its save lost gets the copy back.
  const std::string id = engine::AndroidSide::InstallationId();
  engine::Prefs::Get().DeleteAll();
  // Deleting all preferences also removed the installation id. Without putting it back, the server
  // would see another device and the login would register a new account.
  engine::Prefs::Get().SetString(std::string(engine::AndroidSide::kInstallationIdKey), id);
  EXPECT_EQ(LogIn().back(), ServerSession::kOwnProfile);
  // With no local save the server's copy is taken, and it is stored exactly as it was uploaded.
  EXPECT_EQ(engine::Prefs::Get().GetString(SaveFile::SaveKeyOf("1"), ""), stored);
  EXPECT_EQ(StoredMark(), "local");
}

}  // namespace
}  // namespace game::test
