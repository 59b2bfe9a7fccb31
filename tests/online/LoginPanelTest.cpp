// The login screen: the server choice and its rows, the end of a login (load or new
// game, the last server stored), the one-second tick and the catch-up on a resume.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "OnlineFixture.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "engine/Button.h"
#include "engine/MemoryPrefs.h"
#include "engine/Prefs.h"
#include "engine/StoreError.h"
#include "engine/Text.h"
#include "online/LoginPanel.h"
#include "online/ServerListLayout.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

// Builds a login panel by hand beside the online fixture's controller and session, and answers
// each request from replyHook, so no test needs a server. The tests run a frame so that the panel
// picks its server, then drive it with clicks or with direct calls to OnLoggedIn and
// OnApplicationPause. They read the results from the panel's fields, the static
// ServerSession::serverId and the Prefs store.
class LoginPanelTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    // done runs inside the hook, before the request returns. The answer is a local, so the pointer
    // passed to done holds only for the length of that call.
    session->replyHook = [this](const ServerSession::Request& r, OnFinish done) {
      Json answer = Json::object();
      if (r.request == ServerSession::kServerList)
        answer = Json::array({{{"sid", "1"}, {"sname", "一区"}}, {{"sid", "2"}, {"sname", "二区"}}});
      // The time is stored before done runs, so the callback of a heartbeat already sees it.
      // resumeTime is read at the moment of the request, which lets a test set it late.
      if (r.request == ServerSession::kHeartbeat) session->TakeServerTime(resumeTime);
      if (done) done(&answer);
    };
    // The scope lasts to the end of SetUp, so it covers the wiring of the fields as well as the
    // creation of the objects.
    engine::BuildScope scope;
    engine::Object* root = engine::Object::Create("login");
    panel = root->AddComponent<LoginPanel>();
    panel->main = engine::Object::Create("main", root);
    panel->btnLogin = engine::Object::Create("btnLogin", root)->AddComponent<engine::Button>();
    panel->btnSv = engine::Object::Create("btnSv", root)->AddComponent<engine::Button>();
    panel->textSv = engine::Object::Create("textSv", root)->AddComponent<engine::Text>();
    panel->tjObj = engine::Object::Create("tjObj", root);
    panel->hbObj = engine::Object::Create("hbObj", root);
    engine::Object* list = engine::Object::Create("svLyt", root);
    list->SetActive(false);
    layout = list->AddComponent<ServerListLayout>();
    layout->loginPanel = panel;
    layout->contentTr = engine::Object::Create("content", list);
    engine::Object* item = engine::Object::Create("svItem", list);
    item->AddComponent<engine::Button>();
    // The names matter: the tests look up a row's children by these same constants. The template
    // hangs under the list and not under the content object, so it is not counted among the rows.
    engine::Object::Create(ServerListLayout::kRowName, item)->AddComponent<engine::Text>();
    engine::Object::Create(ServerListLayout::kRowFirstMark, item);
    engine::Object::Create(ServerListLayout::kRowOtherMark, item);
    item->SetActive(false);
    layout->svItem = item;
    panel->svLyt = layout;
  }

  LoginPanel* panel = nullptr;
  ServerListLayout* layout = nullptr;
  int64_t resumeTime = 0;
};

// No last server is stored here, so the first entry of the list is chosen and tjObj is the mark
// shown. Choosing through a row swaps the marks to hbObj.
TEST_F(LoginPanelTest, TheFirstServerIsChosenTheRowsAreBuiltOnceAndARowChoosesItsServer) {
  Frame();
  EXPECT_TRUE(panel->btnLogin->GetObject()->ActiveSelf());
  EXPECT_EQ(ServerSession::serverId, "1");
  EXPECT_EQ(panel->textSv->text, "一区");
  EXPECT_TRUE(panel->tjObj->ActiveSelf());
  EXPECT_FALSE(panel->hbObj->ActiveSelf());

  panel->btnSv->Click();
  ASSERT_EQ(layout->contentTr->ChildCount(), 2u);
  engine::Object* second = layout->contentTr->Children()[1];
  EXPECT_FALSE(second->Find(ServerListLayout::kRowFirstMark)->ActiveSelf());
  EXPECT_TRUE(second->Find(ServerListLayout::kRowOtherMark)->ActiveSelf());
  EXPECT_EQ(second->Find(ServerListLayout::kRowName)->GetComponent<engine::Text>()->text, "二区");
  second->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(layout->IsShown());
  EXPECT_EQ(ServerSession::serverId, "2");
  EXPECT_EQ(panel->textSv->text, "二区");
  EXPECT_TRUE(panel->hbObj->ActiveSelf());
  EXPECT_FALSE(panel->tjObj->ActiveSelf());
  panel->btnSv->Click();
  // The second opening must reuse the rows; adding them again would make four.
  EXPECT_EQ(layout->contentTr->ChildCount(), 2u);
  EXPECT_TRUE(layout->IsShown());
}

TEST_F(LoginPanelTest, TheEndOfALoginStartsAGameStoresTheServerAndTicksAndCatchesUp) {
  // The stored choice must be in place before the first frame. The check after that frame expects
  // server 2, not the first of the list.
  engine::Prefs::Get().SetString(std::string(LoginPanel::kLastServerIdKey), "2");
  engine::Prefs::Get().SetString(std::string(LoginPanel::kLastServerNameKey), "二区");
  Frame();
  EXPECT_EQ(ServerSession::serverId, "2");
  EXPECT_TRUE(panel->hbObj->ActiveSelf());
  // Set before the login ends, because the new record's clock is taken from the session's time.
  session->time = 5000;
  panel->OnLoggedIn(nullptr);
  ASSERT_TRUE(panel->playerData);
  // The same object, not an equal copy: what the panel changes is what gets saved.
  EXPECT_EQ(panel->playerData, SaveFile::GetInstanceSave().player);
  EXPECT_EQ(panel->playerData->clock, 5000);
  EXPECT_FALSE(panel->main->ActiveSelf());
  EXPECT_EQ(engine::Prefs::Get().GetString(std::string(LoginPanel::kLastServerIdKey), ""), "2");
  EXPECT_TRUE(engine::Prefs::Get().HasKey(SaveFile::SaveKeyOf("2")));

  panel->OnApplicationPause(true);
  EXPECT_EQ(panel->pauseTime, 5000);
  // The login may already have left seconds in the carry, so the check below compares the growth
  // and not a fixed total.
  const int carried = panel->playerData->secondsCarry;
  resumeTime = 5600;
  panel->OnApplicationPause(false);
  // The 600 s away counted once: in the idle seconds and in the clock.
  EXPECT_EQ(panel->playerData->secondsCarry, carried + 600);
  EXPECT_EQ(panel->playerData->clock, 5600);
}

// A store whose save entry cannot be read.
class UnreadableSavePrefs : public engine::MemoryPrefs {
 public:
  std::string GetString(const std::string& key, const std::string& def = "") const override {
    // Only keys that begin with the save key fail. Other settings still come from memory, so the
    // stored server can be read as usual.
    if (key.starts_with(SaveFile::kSaveKey)) throw engine::StoreError("settings.db", "read failed");
    return MemoryPrefs::GetString(key, def);
  }
};

TEST_F(LoginPanelTest, AStoreThatCannotBeReadEndsTheStartOutsideTheReplyAndStartsNoGame) {
  // This frame must come first: it sets serverId, from which the save key below is made.
  Frame();
  auto prefs = std::make_unique<UnreadableSavePrefs>();
  // An entry must exist, because only the read is overridden: the store still reports the key as
  // present and then fails to give its value.
  prefs->MemoryPrefs::SetString(SaveFile::SaveKeyOf(ServerSession::serverId), "a stored save");
  engine::Prefs::Install(std::move(prefs));
  EXPECT_NO_THROW(panel->OnLoggedIn(nullptr));
  EXPECT_FALSE(panel->playerData);
  EXPECT_FALSE(SaveFile::GetInstanceSave().player);
  EXPECT_TRUE(panel->main->ActiveSelf());
  EXPECT_FALSE(ctl->running);
  // The next frame ends the start with the store's error, as a failed read at the start does.
  EXPECT_THROW(Frame(), engine::StoreError);
  // The error is raised once; the frame after it runs normally.
  EXPECT_NO_THROW(Frame());
}

}  // namespace
}  // namespace game::test
