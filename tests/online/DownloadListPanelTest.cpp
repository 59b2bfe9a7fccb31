// The save slot screen: empty and filled slots, the two-step delete, starting a slot after
// login, and downloads from a local arena peer (a fallback after a transport error, a
// refused answer, a text that is no save, and a stored download that sets the old save aside).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameCtlTestSupport.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Http.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "online/DownloadListPanel.h"
#include "online/OnlineKeys.h"
#include "online/ServerSession.h"
#include "story/Task.h"
#include "support/LocalHttpServer.h"

namespace game::test {
namespace {

namespace k = OnlineKeys;
using Json = nlohmann::ordered_json;

// Counts the preference keys that start with the backup prefix, one for each text set aside. The
// tests here take the count before a download and compare it afterwards, so backups that were
// already there do no harm.
size_t KeptAside() {
  size_t n = 0;
  for (const auto& key : engine::Prefs::Get().Keys()) n += key.starts_with(SaveFile::kBackupKey) ? 1 : 0;
  return n;
}

class DownloadListPanelTest : public GameCtlFixture {
 protected:
  // The folder carries the running test's name, so two tests never share slot files, and it is
  // emptied first in case an earlier run left some behind. It is set on the device before the game
  // loads and before the panel is built.
  void SetUp() override {
    GameCtlFixture::SetUp();
    dataDir = testing::TempDir() + "sect-slots-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Device::Get().SetDataDir(dataDir);
    ctl = LoadGame();
    ASSERT_NE(ctl, nullptr);
    RunFor(1.0);
    // Closes whatever tips the start of the game left open, so that Question() later reads only a
    // dialog the test itself caused.
    ctl->tipLayout->Close(true);
    panel = DownloadListPanel::Build(ctl->GetObject()->Parent(), ctl);
  }
  // The folder goes last, so nothing that runs in the base teardown finds it missing.
  void TearDown() override {
    GameCtlFixture::TearDown();
    std::filesystem::remove_all(dataDir);
  }

  // The order of the children under contentTr is the slot order, so i is both the row and the slot
  // number.
  engine::Object* Row(int i) const { return panel->contentTr->Child(static_cast<size_t>(i)); }
  bool Filled(int i) const { return Row(i)->Find(DownloadListPanel::kFilledBox)->ActiveSelf(); }
  bool Empty(int i) const { return Row(i)->Find(DownloadListPanel::kEmptyMarker)->ActiveSelf(); }
  // Gives an empty text when no choice is open, so a comparison with an expected question also
  // fails when no dialog came up at all.
  std::string Question() const { return ctl->tipLayout->IsSelectShowing() ? ctl->tipLayout->SelectText() : ""; }
  void Answer(bool yes) { (yes ? ctl->tipLayout->btnY : ctl->tipLayout->btnN)->Click(); }
  // The content is no save: the file only marks its slot as filled, while the save itself is the
  // one text stored in the preferences.
  static void Touch(const std::string& path) { std::ofstream(path) << "slot"; }
  // A missing object, child or text component gives an empty string instead of a crash, so the
  // failure shows up in the caller's comparison.
  static std::string TextOf(engine::Object* o, std::string_view child) {
    engine::Object* c = o != nullptr ? o->Find(child) : nullptr;
    auto* t = c != nullptr ? c->GetComponent<engine::Text>() : nullptr;
    return t != nullptr ? t->text : std::string();
  }
  // The enciphered save text of the running record, as the server would hand it back.
  std::string StoredText() const {
    return engine::Prefs::Get().GetString(SaveFile::SaveKeyOf(ServerSession::serverId), "");
  }
  // Gives up after 2000 rounds, so a reply that never comes fails the test instead of hanging it.
  // The condition is asked once more at the end, so one met in the very last frame still counts.
  static bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      engine::Http::Get().WaitForActivity(5);
      Frame();
    }
    return done();
  }

  std::string dataDir;
  GameCtl* ctl = nullptr;
  DownloadListPanel* panel = nullptr;
};

TEST_F(DownloadListPanelTest, WithNoSlotFilesEveryRowOffersANewGameAndFilesShowTheStoredSave) {
  panel->Open();
  for (int i = 0; i < DownloadListPanel::kSlots; ++i) {
    EXPECT_TRUE(Empty(i) && !Filled(i)) << i;
    Row(i)->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Question(), DownloadListPanel::kNewQuestion);
    // Declining closes the question without starting a game, so the next row begins with no dialog
    // open.
    Answer(false);
  }
  // A legacy file is renamed into place; every filled slot shows the same stored save.
  Touch(panel->SlotFile(0));
  // Only the name with the legacy suffix exists here; finding the plain name after Open() proves
  // the rename.
  Touch(panel->SlotFile(2) + std::string(DownloadListPanel::kLegacySuffix));
  panel->Open();
  EXPECT_TRUE(Filled(0) && Filled(2) && Empty(1));
  EXPECT_TRUE(engine::Device::Get().FileExists(panel->SlotFile(2)));
  const std::string summary = TextOf(Row(0)->Find(DownloadListPanel::kFilledBox), DownloadListPanel::kFilledText);
  EXPECT_NE(summary.find(ctl->GetPlayerUnit()->unitLabel), std::string::npos) << summary;
  EXPECT_EQ(TextOf(Row(2)->Find(DownloadListPanel::kFilledBox), DownloadListPanel::kFilledText), summary);
}

// A row counts as filled only with both a slot file and a readable save. The file has to survive
// the failed read, since showing the row as empty must not also throw the slot away.
TEST_F(DownloadListPanelTest, ASlotWhoseSaveCannotBeReadShowsEmptyAndKeepsItsFile) {
  Touch(panel->SlotFile(1));
  engine::Prefs::Get().SetString(SaveFile::SaveKeyOf(ServerSession::serverId), "not a save text");
  panel->Open();
  EXPECT_TRUE(Empty(1) && !Filled(1));
  EXPECT_TRUE(engine::Device::Get().FileExists(panel->SlotFile(1)));
}

TEST_F(DownloadListPanelTest, ADeleteTakesTwoYesAnswers) {
  const std::string file = panel->SlotFile(0);
  Touch(file);
  panel->Open();
  engine::Button* del = Row(0)->Find(DownloadListPanel::kDeleteButton)->GetComponent<engine::Button>();
  // The first pass says no at once; the second says yes and then no at the repeated question.
  // Either way the file must still be there.
  for (bool firstYes : {false, true}) {
    del->Click();
    EXPECT_EQ(Question(), DownloadListPanel::kDeleteQuestion);
    Answer(firstYes);
    if (firstYes) {
      EXPECT_EQ(Question(), DownloadListPanel::kDeleteAgainQuestion);
      Answer(false);
    }
    EXPECT_TRUE(engine::Device::Get().FileExists(file));
  }
  del->Click();
  Answer(true);
  Answer(true);
  EXPECT_FALSE(engine::Device::Get().FileExists(file));
  EXPECT_TRUE(Empty(0) && !Filled(0));
}

TEST_F(DownloadListPanelTest, LoadingASlotAfterLoginStartsAgainWithEachSavedTaskOnce) {
  // The save is requested and given a second to be written before the tasks are counted, so the
  // count matches what the slot will load.
  ctl->RequestSave();
  RunFor(1.0);
  const size_t tasks = ctl->playerData->tasks.size();
  Touch(panel->SlotFile(1));
  panel->Open();
  Row(1)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Question(), DownloadListPanel::kLoadQuestion);
  Answer(true);
  EXPECT_FALSE(panel->GetObject()->ActiveSelf());
  EXPECT_EQ(ctl->saveIndex, 1);
  RunFor(1.0);
  // Were the saved tasks added to those already in the list, the count would come out higher than
  // before the load.
  EXPECT_EQ(ctl->playerData->tasks.size(), tasks);
}

// Adds a local peer with a main and a fallback address. Both routes give the same reply and record
// what they saw, so the path in seen tells which address was asked.
class DownloadPeerTest : public DownloadListPanelTest {
 protected:
  void SetUp() override {
    DownloadListPanelTest::SetUp();
    for (const char* path : {"/arena/download", "/arena2/download"}) {
      // The handler reads reply when a request arrives, not when the route is made, so a test can
      // change the answer between downloads.
      peer.Route("GET", path, [this](const testsupport::HttpRequestSeen& r) {
        seen.push_back(r);
        return reply;
      });
    }
    peer.Start();
    // The port is known only once the peer has started, so the two addresses are put together
    // after that.
    port = peer.Port();
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    engine::Prefs::Get().SetString(std::string(k::kDownloadUrlSetting), base + "/arena/download");
    engine::Prefs::Get().SetString(std::string(k::kDownloadUrl2Setting), base + "/arena2/download");
    ctl->tk = "token-7";
    panel->Open();
  }
  // Runs one download from the click to the end of its traffic. Old tips are closed first, so a
  // tip read afterwards belongs to this download. The single frame before the wait lets the
  // click's request go out; otherwise a count of zero in flight could be read too early.
  void Download(int slot) {
    ctl->tipLayout->Close(true);
    panel->btnDl->Click();  // the download choices
    ASSERT_TRUE(panel->gObjSelect->ActiveSelf());
    panel->sltTr->Child(static_cast<size_t>(slot))->GetComponent<engine::Button>()->Click();
    Frame();
    ASSERT_TRUE(RunUntil([] { return engine::Http::Get().InFlight() == 0; }));
  }
  // The HTTP status is 200 even for refusals, which are told by the code inside the body. The name
  // hides the base fixture's Answer(bool), so a test of this class must qualify that one to press
  // yes or no.
  static testsupport::HttpReply Answer(const Json& body) { return {200, body.dump(), {}}; }

  testsupport::LocalHttpServer peer;
  int port = 0;
  testsupport::HttpReply reply;
  std::vector<testsupport::HttpRequestSeen> seen;
};

TEST_F(DownloadPeerTest, AStoredDownloadFillsOnlyItsRowAndSetsTheOldSaveAside) {
  const std::string text = StoredText();
  ASSERT_FALSE(text.empty());
  reply = Answer(Json{{"code", "200"}, {"msg", ""}, {"data", text}});
  const size_t aside = KeptAside();
  Download(2);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/arena/download");
  EXPECT_EQ(seen[0].Header("authorization"), std::string(k::kArenaAuthPrefix) + "token-7");
  EXPECT_EQ(ctl->tipLayout->ContentText(), DownloadListPanel::kDownloadedTip);
  // The downloaded text equals the stored one, so the text alone cannot show that anything was
  // written. The one extra backup does.
  EXPECT_EQ(KeptAside(), aside + 1);
  EXPECT_EQ(StoredText(), text);
  EXPECT_TRUE(Filled(2));
  EXPECT_TRUE(Empty(0) && Empty(1));
  // Only row 2 now loads; the others still offer a new game.
  ctl->tipLayout->Close(true);
  Row(2)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Question(), DownloadListPanel::kLoadQuestion);
  DownloadListPanelTest::Answer(false);
  Row(1)->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Question(), DownloadListPanel::kNewQuestion);
}

TEST_F(DownloadPeerTest, ARefusedAnswerOrATextThatIsNoSaveStoresNothing) {
  const std::string text = StoredText();
  // Inside this test the name Row means this struct and hides the fixture's Row(int). The cases
  // are a refusal that shows the server's own message, an accepted reply whose data is no save,
  // and a body that is not an object.
  struct Row {
    Json answer;
    std::string tip;
  };
  for (const Row& row :
       {Row{Json{{"code", "409"}, {"msg", "no save to download"}}, "no save to download"},
        Row{Json{{"code", "200"}, {"msg", ""}, {"data", "garbled"}}, std::string(DownloadListPanel::kUnreadableTip)},
        Row{Json("not an object"), std::string(DownloadListPanel::kFailedTip)}}) {
    reply = Answer(row.answer);
    const size_t aside = KeptAside();
    Download(1);
    EXPECT_EQ(StoredText(), text) << row.answer.dump();
    EXPECT_EQ(KeptAside(), aside);
    EXPECT_FALSE(Filled(1));
    if (!row.tip.empty()) {
      EXPECT_EQ(ctl->tipLayout->ContentText(), row.tip);
    }
  }
}

TEST_F(DownloadPeerTest, ATransportErrorTriesTheFallbackOnceThenShowsTheError) {
  // Nothing is expected to listen on port 1, so the first address fails in transport and not with
  // an answer from the peer.
  engine::Prefs::Get().SetString(std::string(k::kDownloadUrlSetting), "http://127.0.0.1:1/arena/download");
  reply = Answer(Json{{"code", "409"}, {"msg", "fallback answered"}});
  Download(0);
  // The failed attempt never reached the peer, so the one recorded request is the fallback.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/arena2/download");
  EXPECT_EQ(ctl->tipLayout->ContentText(), "fallback answered");
  engine::Prefs::Get().SetString(std::string(k::kDownloadUrl2Setting), "http://127.0.0.1:1/arena2/download");
  Download(0);
  // Now both addresses fail, so the count stays at 1 from the download before. The wording of the
  // transport error is not fixed, so only the presence of a text is checked.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(ctl->tipLayout->IsShowing());
  EXPECT_FALSE(ctl->tipLayout->ContentText().empty());
}

}  // namespace
}  // namespace game::test
