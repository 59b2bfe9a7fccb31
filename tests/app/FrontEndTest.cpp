#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "core/SceneBuild.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/GameReset.h"

using engine::Object;

namespace {

// What the test scene's listeners saw.
struct Seen {
  int taps = 0;
  float slider = -1;
  std::string ended;
  int pauses = 0;
  int framesAfterPause = 0;
};
Seen g_seen;

// Sets its text after a routine's wait, to show that `wait` runs game time.
class Announcer : public engine::Behaviour {
 public:
  void Start() override { StartRoutine(Announce()); }
  engine::Routine Announce() {
    co_await engine::WaitSeconds(1.5);
    GetComponent<engine::Text>()->text = "The gates open.";
  }
};

// What leaving tells the scene.
class PauseWatch : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override { g_seen.pauses += paused ? 1 : 0; }
  void Update() override { g_seen.framesAfterPause += g_seen.pauses > 0 ? 1 : 0; }
};

// Input that stays silent until a manual clock reaches silentMillis, then gives its lines.
// Each wait moves the clock by what the front-end asked to wait (at least 1 ms).
class SilentInput : public app::LineInput {
 public:
  SilentInput(int64_t silentMillis, std::vector<std::string> lines)
      : silentMillis_(silentMillis), lines_(std::move(lines)) {}
  Status Next(std::string& line, int timeoutMs) override {
    if (clock < silentMillis_) {
      clock += std::max(timeoutMs, 1);
      return Status::Timeout;
    }
    if (next_ >= lines_.size()) return Status::End;
    line = lines_[next_++];
    return Status::Line;
  }
  int64_t clock = 0;

 private:
  int64_t silentMillis_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

engine::Button* AddButton(Object* parent, const std::string& name, const std::string& label) {
  return game::AddButton(parent, name, label, {.captionOnChild = true});
}

// Two panels: a counter on top; below, a panel that fades out and hides itself when closed.
void BuildTwoPanels() {
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<PauseWatch>();
  Object* top = canvas->CreateChild("Top");
  auto* count = top->AddComponent<engine::Text>("Taps: 0");
  AddButton(top, "btnCount", "Count")->onClick.Add([count] { count->text = "Taps: " + std::to_string(++g_seen.taps); });
  AddButton(top, "btnLocked", "Locked")->interactable = false;
  Object* notice = top->CreateChild("notice");
  notice->AddComponent<engine::Text>("The gates are shut.");
  notice->AddComponent<Announcer>();

  Object* bottom = canvas->CreateChild("Bottom");
  auto* group = bottom->AddComponent<engine::CanvasGroup>();
  engine::Ref<Object> bottomRef = bottom;
  AddButton(bottom, "btnClose", "Close")->onClick.Add([group, bottomRef] {
    engine::Tween::FadeTo(group, 0, 0.5f).OnComplete([bottomRef] {
      if (bottomRef) bottomRef->SetActive(false);
    });
  });
  auto* slider = bottom->CreateChild("amount")->AddComponent<engine::Slider>();
  slider->SetRange(1, 10);
  slider->SetWholeNumbers(true);
  slider->onValueChanged.Add([](float v) { g_seen.slider = v; });
  auto* field = bottom->CreateChild("nick")->AddComponent<engine::InputField>();
  field->onEndEdit.Add([](const std::string& s) { g_seen.ended = s; });
  AddButton(bottom, "btnQuit", "Leave")->onClick.Add([] { engine::Device::Get().RequestQuit(); });
}

template <class Base>
class FrontEndFixture : public game::test::ResetFixture<Base> {
 protected:
  void SetUp() override {
    g_seen = {};
    engine::SceneManager::Register("FrontEndTest", BuildTwoPanels);
  }
  app::FrontEnd Make(const std::string& input) {
    in_.str(input);
    return app::FrontEnd(in_, out_, {.bootScene = "FrontEndTest", .echo = true, .prompt = false});
  }
  std::istringstream in_;
  std::ostringstream out_;
};

using FrontEndTest = FrontEndFixture<testing::Test>;

TEST_F(FrontEndTest, TypedControlBytesAreEchoedEscapedNeverRaw) {
  app::FrontEnd fe = Make("\x1b]0;owned\x07 x\ntap Canvas/\x1b[2J\nquit\n");
  EXPECT_EQ(fe.Run(), 0);
  const std::string& out = out_.str();
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
  EXPECT_NE(out.find("> \\x1b]0;owned\\x07 x\nerror: unknown command: \\x1b]0;owned\\x07 (type help)\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("error: no object at Canvas/\\x1b[2J\n"), std::string::npos) << out;
}

TEST_F(FrontEndTest, SessionDrawsBothPanelsTapsAndSurvivesBadCommands) {
  app::FrontEnd fe = Make("1\nfly away\n9\n1\nquit\n1\n");
  EXPECT_EQ(fe.Run(), 0);
  EXPECT_EQ(g_seen.taps, 2);  // the line after quit is not played
  const std::string& out = out_.str();
  EXPECT_EQ(out.find("== Canvas/Top ==\n  Taps: 0\n  [1] Count\n  [-] Locked\n  The gates are shut.\n"
                     "== Canvas/Bottom ==\n  [2] Close\n  [3] slider: 1 (1 to 10)\n  [4] input: \"\"\n"
                     "  [5] Leave\n"),
            0u)
      << out;
  EXPECT_NE(out.find("> fly away\nerror: unknown command: fly (type help)\n> 9\nerror: no control numbered 9\n> 1\n"
                     "== Canvas/Top ==\n  Taps: 2\n"),
            std::string::npos)
      << out;
}

TEST_F(FrontEndTest, TapSettlesTheTweensItStarted) {
  app::FrontEnd fe = Make("");
  ASSERT_TRUE(fe.Boot());
  double before = engine::Time::UnscaledTime();
  EXPECT_TRUE(fe.Execute("2"));
  EXPECT_EQ(fe.LastScreen().text.find("Canvas/Bottom"), std::string::npos) << fe.LastScreen().text;
  double spent = engine::Time::UnscaledTime() - before;
  EXPECT_GE(spent, 0.5 - 1e-9);
  EXPECT_LT(spent, 0.6);
  EXPECT_EQ(fe.LastScreen().controls.size(), 1u);  // only Count is left
}

TEST_F(FrontEndTest, SetsSlidersAndInputsAndRefusesWhatDoesNotFit) {
  app::FrontEnd fe = Make("");
  ASSERT_TRUE(fe.Boot());
  EXPECT_TRUE(fe.Execute(""));
  long long frames = engine::Time::FrameCount();
  for (const char* bad : {"set 1 5", "3", "set 9 1", "set 3 lots", "set 3 nan", "set 3 ", "tap Canvas/None",
                          "tap Canvas/Top", "tap Canvas/Top/btnLocked"}) {
    out_.str("");
    EXPECT_TRUE(fe.Execute(bad)) << bad;
    std::string said = out_.str();
    EXPECT_EQ(said.rfind("error: ", 0), 0u) << bad << ": " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << bad << ": " << said;
  }
  EXPECT_EQ(engine::Time::FrameCount(), frames);  // errors run no frames

  EXPECT_TRUE(fe.Execute("set 3 7.6"));
  EXPECT_EQ(g_seen.slider, 8);
  EXPECT_TRUE(fe.Execute("set 4 Li Xiaoyao"));
  EXPECT_EQ(g_seen.ended, "Li Xiaoyao");
  EXPECT_NE(fe.LastScreen().text.find("[3] slider: 8 (1 to 10)\n  [4] input: \"Li Xiaoyao\"\n"), std::string::npos);
  EXPECT_TRUE(fe.Execute("tap Canvas/Top/btnCount/Text"));
  EXPECT_EQ(g_seen.taps, 1);
}

TEST_F(FrontEndTest, WaitRunsGameTime) {
  app::FrontEnd fe = Make("");
  ASSERT_TRUE(fe.Boot());
  double t0 = engine::Time::UnscaledTime();
  EXPECT_TRUE(fe.Execute("wait 2"));
  EXPECT_NEAR(engine::Time::UnscaledTime() - t0, 2.0, 1e-6);
  EXPECT_NE(fe.LastScreen().text.find("The gates open."), std::string::npos);

  // Without a number: until nothing moves, one frame when all is still, capped when a tween never ends.
  double t1 = engine::Time::UnscaledTime();
  EXPECT_TRUE(fe.Execute("wait"));
  EXPECT_NEAR(engine::Time::UnscaledTime() - t1, 1.0 / 60, 1e-6);
  engine::Tween::ScaleTo(Object::FindPath("Canvas/Top"), 1.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
  double t2 = engine::Time::UnscaledTime();
  EXPECT_TRUE(fe.Execute("wait"));
  EXPECT_NEAR(engine::Time::UnscaledTime() - t2, app::FrontEnd::kIdleWaitSeconds, 1e-6);
}

// A first scene that only loads the next one from its Start, as a game's boot scene does.
class Loader : public engine::Behaviour {
 public:
  void Start() override { engine::SceneManager::LoadScene("FrontEndTest"); }
};

TEST_F(FrontEndTest, BootFollowsAScenesLoadAndStartsTheLoadedScene) {
  engine::SceneManager::Register("FrontEndTest.Boot", [] { Object::Create("Boot")->AddComponent<Loader>(); });
  std::istringstream in;
  app::FrontEnd fe(in, out_, {.bootScene = "FrontEndTest.Boot"});
  ASSERT_TRUE(fe.Boot());
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "FrontEndTest");
  EXPECT_EQ(fe.LastScreen().controls.size(), 5u) << fe.LastScreen().text;
  auto* announcer = Object::FindPath("Canvas/Top/notice")->GetComponent<Announcer>();
  EXPECT_TRUE(announcer->HasStarted());
}

TEST_F(FrontEndTest, GameQuitEndsTheSessionAndUnknownBootSceneFails) {
  app::FrontEnd fe = Make("5\n1\n");
  EXPECT_EQ(fe.Run(), 0);
  EXPECT_EQ(g_seen.taps, 0);
  EXPECT_EQ(g_seen.pauses, 0);  // the game's own quit ends the application as it stands

  std::istringstream in("1\n");
  std::ostringstream out;
  app::FrontEnd missing(in, out, {.bootScene = "NoSuchScene"});
  EXPECT_EQ(missing.Run(), 1);
  EXPECT_EQ(out.str(), "error: no scene named \"NoSuchScene\" is registered\n");
}

// However the session ends: by quitting, by the game's own quit, or by the end of input.
class FrontEndLeaveTest : public FrontEndFixture<testing::TestWithParam<const char*>> {};

TEST_P(FrontEndLeaveTest, LeavingPausesTheApplicationAndRunsTheFrameItsSaveNeeds) {
  app::FrontEnd fe = Make(GetParam());
  EXPECT_EQ(fe.Run(), 0);
  EXPECT_EQ(g_seen.pauses, 1);
  EXPECT_EQ(g_seen.framesAfterPause, 1);
  EXPECT_TRUE(engine::Engine::Get().IsPaused());
  fe.Leave();  // once only
  EXPECT_EQ(g_seen.framesAfterPause, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, FrontEndLeaveTest, testing::Values("quit\n1\n", "1\n", "", "exit\n"));

TEST_F(FrontEndTest, InRealTimeTheGameRunsWhileTheInputIsSilent) {
  // Three seconds of silence by the test's clock, then an empty line: the routine that waits
  // 1.5 s has run, and the screen drawn for the line shows it.
  SilentInput in(3000, {""});
  app::FrontEnd fe(in, out_, {.bootScene = "FrontEndTest", .prompt = false, .realMillis = [&] { return in.clock; }});
  const long long startFrame = engine::Time::FrameCount();
  EXPECT_EQ(fe.Run(), 0);
  EXPECT_NE(fe.LastScreen().text.find("The gates open."), std::string::npos) << fe.LastScreen().text;
  const long long frames = engine::Time::FrameCount() - startFrame;
  EXPECT_GE(frames, 3 * 60);
  EXPECT_LE(frames, 3 * 60 + 90);  // plus the boot's settling and the leaving frame

  // A scripted session with the same silence, in a fresh process, runs nothing while it waits.
  game::test::ResetAll();
  SilentInput scripted(3000, {""});
  app::FrontEnd script(scripted, out_, {.bootScene = "FrontEndTest", .prompt = false});
  EXPECT_EQ(script.Run(), 0);
  EXPECT_NE(script.LastScreen().text.find("The gates are shut."), std::string::npos) << script.LastScreen().text;
}

TEST_F(FrontEndTest, InRealTimeALongStallIsNotMadeUp) {
  // The clock jumps an hour between two waits (the machine slept): a few frames, not an hour's.
  int64_t clock = 0;
  int calls = 0;
  struct Jumping : app::LineInput {
    int64_t& clock;
    int& calls;
    Jumping(int64_t& c, int& n) : clock(c), calls(n) {}
    Status Next(std::string&, int) override {
      clock += ++calls == 2 ? 3600 * 1000 : 1;
      return calls < 4 ? Status::Timeout : Status::End;
    }
  } in(clock, calls);
  app::FrontEnd fe(in, out_, {.bootScene = "FrontEndTest", .prompt = false, .realMillis = [&] { return clock; }});
  const long long startFrame = engine::Time::FrameCount();
  EXPECT_EQ(fe.Run(), 0);
  EXPECT_LE(engine::Time::FrameCount() - startFrame, 60 + app::FrontEnd::kMaxCatchUpFrames + 5);
}

}  // namespace
