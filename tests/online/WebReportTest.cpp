// The report senders against a local peer (what arrives: address, headers, body) and
// against the reference server; the diagnostic probe on a data folder of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "online/OnlineKeys.h"
#include "online/WebReportSender.h"
#include "online/WebTextProbe.h"
#include "online/wb2.h"
#include "online/wb3.h"
#include "protocol/GameProtocol.h"
#include "server/GameServer.h"
#include "support/LocalHttpServer.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequestSeen;

class WebReportTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    peer.Route("POST", "/report/.*", [this](const HttpRequestSeen& r) {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(r);
      HttpReply reply;
      reply.status = 500;
      reply.body = "refused";
      return reply;
    });
    peer.Start();
    engine::Prefs::Get().SetString(std::string(WebReportBase::kBaseKey), peer.Url("/report/"));
    engine::BuildScope scope;
    obj = engine::Object::Create("ReportObject");
    sender = obj->AddComponent<WebReportSender>();
  }
  void TearDown() override {
    peer.Stop();
    OnlineFixture::TearDown();
  }
  // Frames until n requests arrived and every report routine is done.
  bool Arrived(size_t n) {
    return RunUntil([&] {
      std::lock_guard<std::mutex> lock(mutex);
      return seen.size() >= n && engine::Http::Get().InFlight() == 0;
    });
  }
  std::vector<HttpRequestSeen> Seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
  static std::string PathOf(const std::string& s) {
    return "/report/" + Utils::Md5HexUtf8(std::string(WebReportBase::kDefaultPrefix) + s);
  }

  testsupport::LocalHttpServer peer;
  std::mutex mutex;
  std::vector<HttpRequestSeen> seen;
  engine::Object* obj = nullptr;
  WebReportSender* sender = nullptr;
};

TEST_F(WebReportTest, AReportPostsTheFixedBodyAndHeadersToBasePlusTheDigest) {
  sender->ReportByText("level_7");
  sender->ReportByText2("");
  ASSERT_TRUE(Arrived(2));
  const auto got = Seen();
  ASSERT_EQ(got.size(), 2u);
  std::vector<std::string> paths = {got[0].path, got[1].path};
  std::sort(paths.begin(), paths.end());
  // The empty text hashes the prefix alone.
  std::vector<std::string> want = {PathOf("level_7"), PathOf("")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(paths, want);
  EXPECT_EQ(want.size(), 2u);
  const HttpRequestSeen& r = got[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, R"({"game":"sect","kind":"report","version":"1"})");
  EXPECT_EQ(r.Header("x-sect-client"), std::string(OnlineKeys::kClientHeaderValue));
  EXPECT_EQ(r.Header("content-type"), "application/json");
  EXPECT_EQ(r.Header("x-report-key"), std::string(WebReportBase::kDefaultH3Value));
  // A form without values carries no H4 to H6.
  EXPECT_EQ(r.Header("x-report-a"), "");
  EXPECT_EQ(r.Header("x-report-check"), "");
}

TEST_F(WebReportTest, HeadersAreSetThenAddedInOrderAndTheSwappedFormExchangesTheValues) {
  const auto headers = WebReportBase::BuildHeaders(std::make_pair(std::string("a1"), std::string("b1")));
  ASSERT_TRUE(headers);
  std::vector<std::string> names;
  for (const auto& [name, value] : *headers) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{std::string(OnlineKeys::kClientHeader), "Content-Type", "X-Report-Key",
                                             "X-Report-A", "X-Report-B", "X-Report-Check"}));
  EXPECT_EQ((*headers)[5].second, (*headers)[2].second);

  sender->ReportByNameWithValues("one", "two");
  ASSERT_TRUE(Arrived(1));
  sender->ReportByNameWithValuesSwapped3("one", "two");
  ASSERT_TRUE(Arrived(2));
  const auto got = Seen();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].path, PathOf("ReportObject"));
  EXPECT_EQ(got[1].path, got[0].path);
  EXPECT_EQ(got[0].Header("x-report-a"), "one");
  EXPECT_EQ(got[0].Header("x-report-b"), "two");
  EXPECT_EQ(got[1].Header("x-report-a"), "two");
  EXPECT_EQ(got[1].Header("x-report-b"), "one");
  // Renaming the object moves the name-based address; the text form uses its first text.
  obj->SetName("Renamed");
  sender->ReportByNameWithValues4("one", "two");
  sender->ReportByTextWithValues2("addr", "x", "y");
  ASSERT_TRUE(Arrived(4));
  std::vector<std::string> paths = {Seen()[2].path, Seen()[3].path};
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> want = {PathOf("Renamed"), PathOf("addr")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(paths, want);
}

TEST_F(WebReportTest, AValueWithAControlCharacterSendsNothing) {
  const std::vector<std::string> bads = {"a\r\nX-Evil: 1", std::string("a\0b", 3), "tab\there", "del\x7f"};
  for (const std::string& bad : bads) {
    EXPECT_FALSE(WebReportBase::BuildHeaders(std::make_pair(bad, std::string("ok")))) << bad;
    EXPECT_FALSE(WebReportBase::BuildHeaders(std::make_pair(std::string("ok"), bad))) << bad;
  }
  EXPECT_TRUE(WebReportBase::BuildHeaders(std::make_pair(std::string("汉字 ok"), std::string(""))));
  sender->ReportByTextWithValues("addr", "a\nb", "c");
  sender->ReportByNameWithValues("ok", "x\ry");
  auto* second = obj->AddComponent<wb3>();
  second->ReportByNameWithValues2("bad\n", "ok");
  // A good report after them arrives alone.
  second->ReportByText("fine");
  ASSERT_TRUE(Arrived(1));
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(Seen().size(), 1u);
  EXPECT_EQ(Seen()[0].path, PathOf("fine"));
}

// The second sender's one-text report: the request, then the same request twice more with
// both values set to the repeat text, one after the other; its other forms send once.
TEST_F(WebReportTest, TheSecondSendersOneTextReportIsRepeatedTwice) {
  auto* second = obj->AddComponent<wb2>();
  second->ReportByText3("again");
  ASSERT_TRUE(Arrived(3));
  for (int i = 0; i < 10; ++i) Frame();
  const auto got = Seen();
  ASSERT_EQ(got.size(), 3u);
  const std::string repeat(WebReportBase::kRepeatValue);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].path, PathOf("again"));
    EXPECT_EQ(got[i].Header("x-report-a"), i == 0 ? "" : repeat) << i;
    EXPECT_EQ(got[i].Header("x-report-b"), i == 0 ? "" : repeat) << i;
    EXPECT_EQ(got[i].Header("x-report-check"), i == 0 ? "" : std::string(WebReportBase::kDefaultH3Value)) << i;
  }
  second->ReportByTextWithValues("once", "a", "b");
  ASSERT_TRUE(Arrived(4));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Seen().size(), 4u);
}

TEST_F(WebReportTest, ReportsArriveAtTheReferenceServer) {
  const fs::path dir = fs::temp_directory_path() / ("sect-report-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    server::ServerConfig config;
    server::GameServer server(config, dir);
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    engine::Prefs::Get().SetString(std::string(WebReportBase::kBaseKey),
                                   "http://127.0.0.1:" + std::to_string(port) + std::string(protocol::kReportBase));
    sender->ReportByText9("stage");
    obj->AddComponent<wb3>()->ReportByTextWithValues("t", "b", "c");
    ASSERT_TRUE(RunUntil([&] { return server.Reports().size() >= 2 && engine::Http::Get().InFlight() == 0; }));
    const auto reports = server.Reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports) {
      EXPECT_EQ(report.body, WebReportBase::BuildBody());
    }
    // The server keeps the report headers: the key alone of the form without values, all
    // four of the form with values.
    const bool firstPlain = reports[0].headers.size() == 1;
    const auto& plain = firstPlain ? reports[0] : reports[1];
    const auto& withValues = firstPlain ? reports[1] : reports[0];
    ASSERT_EQ(plain.headers.size(), 1u);
    using Headers = std::vector<std::pair<std::string, std::string>>;
    Headers want = {{std::string(WebReportBase::kH4Name), "b"},
                    {std::string(WebReportBase::kH5Name), "c"},
                    {std::string(WebReportBase::kH6Name), std::string(WebReportBase::kDefaultH3Value)},
                    {std::string(WebReportBase::kH3Name), std::string(WebReportBase::kDefaultH3Value)}};
    Headers got = withValues.headers;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
  }
  fs::remove_all(dir);
}

class WebTextProbeTest : public ResetTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sect-probe-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Device::Get().SetDataDir(dir.string());
  }
  void TearDown() override {
    fs::remove_all(dir);
    ResetTest::TearDown();
  }
  WebTextProbe* MakeProbe() {
    engine::BuildScope scope;
    return engine::Object::Create("Probe")->AddComponent<WebTextProbe>();
  }
  static void RunSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      engine::Http::Get().WaitForActivity(1);
      engine::Engine::Get().Step(1.0 / 60);
    }
  }
  fs::path dir;
};

TEST_F(WebTextProbeTest, EachCreationAddsOneLineAndTheFileIsShownHalfASecondLater) {
  WebTextProbe* first = MakeProbe();
  const fs::path file = dir / "probe" / "probe.txt";
  ASSERT_TRUE(fs::exists(file));
  // The address joins the prefix, the folder and the name with nothing between: the folder
  // carries the separator, so the file loaded is the file written.
  EXPECT_EQ(WebTextProbe::GetDataFolder(), dir.string() + "/probe/");
  EXPECT_EQ(WebTextProbe::GetDataFolder() + std::string(WebTextProbe::kFileName), file.string());
  EXPECT_EQ(first->ShownText(), std::string(WebTextProbe::kInitialText));
  RunSeconds(0.3);
  EXPECT_EQ(first->ShownText(), std::string(WebTextProbe::kInitialText));
  RunSeconds(0.5);
  EXPECT_EQ(first->ShownText(), "probe\n");
  engine::Object* label = first->GetObject()->Find(WebTextProbe::kLabelName);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "probe\n");
  EXPECT_FLOAT_EQ(label->Size().x, 500.0f);
  // Both messages are at error level; the first names the address.
  int errors = 0;
  for (const auto& e : engine::Log::Entries()) {
    if (e.level != engine::Log::Level::Error) continue;
    ++errors;
    if (errors == 1) {
      EXPECT_EQ(e.text, std::string(WebTextProbe::kFetchLog) + "file://" + file.string());
    }
  }
  EXPECT_EQ(errors, 2);

  WebTextProbe* second = MakeProbe();
  RunSeconds(0.8);
  EXPECT_EQ(second->ShownText(), "probe\nprobe\n");
}

// Pointed at the reference server's probe page, the load arrives there and the probe shows
// the server's fixed answer; the server reads no file the address names.
TEST_F(WebTextProbeTest, AtTheReferenceServerTheLoadIsRecordedAndAnswered) {
  const fs::path serverDir = dir / "server";
  fs::create_directories(serverDir);
  server::GameServer server(server::ServerConfig{}, serverDir);
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  engine::Prefs::Get().SetString(std::string(WebTextProbe::kAddressKey),
                                 "http://127.0.0.1:" + std::to_string(port) + std::string(protocol::kProbeBase));
  WebTextProbe* probe = MakeProbe();
  for (int i = 0; i < 600 && probe->ShownText() == WebTextProbe::kInitialText; ++i) RunSeconds(0.1);
  EXPECT_EQ(probe->ShownText(), std::string(protocol::kProbeAnswer));
  const auto loads = server.Reports();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_TRUE(loads[0].path.starts_with(std::string(protocol::kProbeBase))) << loads[0].path;
  EXPECT_TRUE(loads[0].path.ends_with("/probe/probe.txt")) << loads[0].path;
  server.Stop();
}

}  // namespace
}  // namespace game::test
