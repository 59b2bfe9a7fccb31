/*
 * Plays the game through lines of text: boots a scene, then reads a line, executes it, steps the
 * engine in fixed frames until things settle and prints the screen. With a realMillis clock,
 * frames also fall due while the player is idle; without one, time moves only through commands, so
 * that a script replays alike. Engine steps all go through Frame, and the loops check Over, so a
 * quit, a signal or a failed output ends them. Control numbers refer to screen_, the screen last
 * printed, not to what the scene has become since.
 */
#include "app/FrontEnd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "app/ExitSignals.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Touch.h"
#include "engine/Tween.h"

namespace app {

namespace {

const char* KindName(Control::Kind kind) {
  switch (kind) {
    case Control::Kind::Button:
      return "a button";
    case Control::Kind::Toggle:
      return "a toggle";
    case Control::Kind::Slider:
      return "a slider";
    case Control::Kind::Input:
      return "an input";
    case Control::Kind::TapArea:
      return "a tap area";
  }
  return "a control";
}

}  // namespace

// in_ refers to the object ownInput_ holds, so ownInput_ must be declared before in_ in the class.
FrontEnd::FrontEnd(std::istream& in, std::ostream& out, Options options)
    : ownInput_(std::make_unique<StreamLineInput>(in)), in_(*ownInput_), out_(out), options_(std::move(options)) {}

// The caller keeps ownership of the input, which must outlive this object.
FrontEnd::FrontEnd(LineInput& in, std::ostream& out, Options options)
    : in_(in), out_(out), options_(std::move(options)) {}

// Returns 1 only when the boot scene is not registered. End of input, quit and signals all go
// through Leave and return 0.
int FrontEnd::Run() {
  // Scripted, the server sees the requests in the order sent, as on every replay.
  engine::Http::Get().SetOneAtATime(!options_.realMillis);
  if (!Boot()) return 1;
  std::string line;
  while (!Over()) {
    if (options_.prompt) out_ << "> " << std::flush;
    const LineInput::Status status = ReadLine(line);
    if (status == LineInput::Status::End) {
      if (options_.prompt) out_ << '\n';
      break;
    }
    if (status == LineInput::Status::TooLong) {
      if (options_.echo && !options_.prompt) out_ << "> ...\n";
      Error("a line is at most " + std::to_string(LineInput::kMaxLineBytes / 1024) + " KB; that one was skipped");
      continue;
    }
    if (status != LineInput::Status::Line) continue;  // a signal: the loop's check sees it
    // Flushed: a script fed through a pipe reads each echo as it comes (a comment draws nothing).
    if (options_.echo) out_ << (options_.prompt ? "" : "> ") << CommandParser::Printable(line) << '\n' << std::flush;
    if (!Execute(line)) break;
  }
  Leave();
  out_ << std::flush;
  return 0;
}

void FrontEnd::Leave() {
  if (left_) return;
  left_ = true;
  // A quit the game asks for itself (the second mode's restart, once it has cleared its run)
  // ends the application as it stands: a pause now would write the cleared run back.
  if (engine::Device::Get().QuitRequested()) return;
  engine::Engine& engine = engine::Engine::Get();
  // Frame is called directly because Over may already be true here, and then RunSeconds and Settle
  // would run no frame at all.
  if (!engine.IsPaused()) engine.SetPaused(true);
  Frame();
}

// Waits for a line in one of two ways. Without a clock no frame runs while waiting; with one, due
// frames run between waits. Interrupted tells Run to check Over again, not that a line was read.
LineInput::Status FrontEnd::ReadLine(std::string& line) {
  if (!options_.realMillis) {
    while (true) {
      // Bounded waits, so that a signal is seen even when a pipe stays silent.
      const LineInput::Status status = in_.Next(line, kPollMillis);
      if (status != LineInput::Status::Timeout) return status;
      if (Over()) return LineInput::Status::Interrupted;
    }
  }
  while (true) {
    // The time left until the next frame is also the longest the input may block.
    const int wait = RunDueFrames();
    if (Over()) return LineInput::Status::Interrupted;
    const LineInput::Status status = in_.Next(line, wait);
    if (status != LineInput::Status::Timeout) {
      // What the command runs is counted from now on.
      nextFrameMillis_ = static_cast<double>(options_.realMillis()) + kFrameSeconds * 1000;
      return status;
    }
  }
}

int FrontEnd::RunDueFrames() {
  const double frameMillis = kFrameSeconds * 1000;
  double now = static_cast<double>(options_.realMillis());
  // The first call only sets the schedule, one frame from now.
  if (nextFrameMillis_ <= 0) nextFrameMillis_ = now + frameMillis;
  for (int i = 0; now >= nextFrameMillis_ && !Over(); ++i) {
    // After a long stall the remaining missed frames are dropped and the schedule starts afresh,
    // so the game doesn't race to catch up.
    if (i == kMaxCatchUpFrames) {
      nextFrameMillis_ = now + frameMillis;
      break;
    }
    Frame();
    nextFrameMillis_ += frameMillis;
    // The clock is read again because the frame itself took time.
    now = static_cast<double>(options_.realMillis());
  }
  // Rounded up, so 3.2 ms left becomes a wait of 4; rounding down would wake the loop before the
  // frame is due.
  return static_cast<int>(std::ceil(std::max(0.0, nextFrameMillis_ - now)));
}

bool FrontEnd::Boot() {
  if (!engine::SceneManager::IsRegistered(options_.bootScene)) {
    Error("no scene named \"" + options_.bootScene + "\" is registered");
    return false;
  }
  engine::Time::SetTargetFrameRate(kFramesPerSecond);
  engine::SceneManager::LoadScene(options_.bootScene);
  Settle(kSettleSeconds);
  Draw();
  return true;
}

// Returns whether the session goes on. Cases that break redraw the screen; those that return true,
// errors among them, leave it and its control numbers as they were.
bool FrontEnd::Execute(const std::string& line) {
  Command c = CommandParser::Parse(line);
  switch (c.kind) {
    case Command::Kind::None:
      return true;
    case Command::Kind::Invalid:
      Error(c.error);
      return true;
    case Command::Kind::Help:
      out_ << CommandParser::HelpText() << std::flush;
      return true;
    case Command::Kind::Quit:
      quit_ = true;
      return false;
    case Command::Kind::Look:
      break;
    case Command::Kind::Probe:
      if (!options_.probe) {
        Error("probe is a test tool of scripted runs");
      } else {
        out_ << options_.probe(c.value) << std::flush;
      }
      return true;
    case Command::Kind::Tap:
      if (!TapControl(c.number)) return true;
      Settle(kSettleSeconds);
      break;
    case Command::Kind::TapPath: {
      engine::Object* target = engine::Object::FindPath(c.path);
      if (!target) {
        Error("no object at " + c.path);
        return true;
      }
      // Checked before the tap so that the message can name what is in the way.
      if (const engine::CoverState cover; cover.Covers(target)) {
        Error(c.path + " is covered by " + cover.Top()->Path() + ", which takes its taps");
        return true;
      }
      if (!engine::Touch::TapPath(c.path)) {
        Error("nothing at " + c.path + " takes a tap");
        return true;
      }
      Settle(kSettleSeconds);
      break;
    }
    case Command::Kind::Set:
      if (!SetControl(c.number, c.value)) return true;
      Settle(kSettleSeconds);
      break;
    case Command::Kind::Wait:
      // A plain wait stops once things are idle, a given time runs in full. "wait 0" runs no frame
      // and only redraws.
      if (c.seconds < 0)
        Settle(kIdleWaitSeconds);
      else
        RunSeconds(c.seconds);
      break;
  }
  Draw();
  // Asked after drawing, so an output that failed while printing ends the session too.
  return !Over();
}

// Finds the control on the last printed screen. False means an error has been printed and nothing
// was tapped, so the caller neither settles nor redraws.
bool FrontEnd::TapControl(int number) {
  const Control* control = screen_.At(number);
  if (!control || !control->widget) {
    Error("no control numbered " + std::to_string(number));
    return false;
  }
  if (control->kind == Control::Kind::Slider || control->kind == Control::Kind::Input) {
    Error(std::to_string(number) + " is " + KindName(control->kind) + ": use set " + std::to_string(number) + " VALUE");
    return false;
  }
  if (!engine::Touch::Tap(control->widget->GetObject())) {
    Error(std::to_string(number) + " takes no tap now");
    return false;
  }
  return true;
}

// The casts below rely on a control's kind matching its widget's type, as nothing checks it here.
bool FrontEnd::SetControl(int number, const std::string& value) {
  const Control* control = screen_.At(number);
  if (!control || !control->widget) {
    Error("no control numbered " + std::to_string(number));
    return false;
  }
  engine::Component* widget = control->widget.Get();
  switch (control->kind) {
    case Control::Kind::Button:
    case Control::Kind::TapArea:
      Error(std::to_string(number) + " is " + KindName(control->kind) + ": type " + std::to_string(number) +
            " to tap it");
      return false;
    case Control::Kind::Toggle: {
      // Case matters, as the parser keeps a value's case: "ON" is refused.
      bool on = value == "on" || value == "true" || value == "1";
      if (!on && value != "off" && value != "false" && value != "0") {
        Error("a toggle is set on or off, not " + value);
        return false;
      }
      static_cast<engine::Toggle*>(widget)->SetIsOn(on);
      return true;
    }
    case Control::Kind::Slider: {
      float v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The whole value must be one finite number, so "50%" and "inf" are refused. The range is
      // not checked here.
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v)) {
        Error("a slider takes a number, not " + value);
        return false;
      }
      static_cast<engine::Slider*>(widget)->SetValue(v);
      return true;
    }
    case Control::Kind::Input: {
      // Typing the text, then leaving the field.
      auto* field = static_cast<engine::InputField*>(widget);
      field->SetText(value);
      field->EndEdit();
      return true;
    }
  }
  return false;
}

// Replaces screen_ together with the printed text, so the numbers the player sees are those the
// next command looks up.
void FrontEnd::Draw() {
  screen_ = ScreenRenderer::Render();
  out_ << screen_.text << '\n' << std::flush;
}

void FrontEnd::Error(const std::string& message) {
  // Parser messages were escaped once already; a second pass leaves them unchanged, since escapes
  // are plain ASCII.
  out_ << "error: " << CommandParser::Printable(message) << '\n' << std::flush;
}

// Waits for network activity before the step, not after it, so a reply that has come in can be
// handled in this same frame.
void FrontEnd::Frame() {
  engine::Http& http = engine::Http::Get();
  if (http.InFlight() > 0) {
    // A script replays the same way only when each reply comes in the same frame.
    if (options_.realMillis) {
      http.WaitForActivity(static_cast<int>(kFrameSeconds * 1000));
    } else {
      http.AwaitTransfers(kScriptReplyWaitMillis);
    }
  }
  engine::Engine::Get().Step(kFrameSeconds);
}

void FrontEnd::RunSeconds(double seconds) {
  // Rounded to the nearest frame, so less than half a frame's time runs none.
  long long frames = std::llround(seconds * kFramesPerSecond);
  for (long long i = 0; i < frames && !Over(); ++i) Frame();
}

// Runs at least one frame unless the session is over, then stops at the first frame that brought
// nothing new and left Idle true. The limit ends it when something, such as an endless tween,
// never comes to rest.
void FrontEnd::Settle(double limitSeconds) {
  long long limit = std::llround(limitSeconds * kFramesPerSecond);
  for (long long i = 0; i < limit && !Over(); ++i) {
    // A scene loaded at the end of a frame starts its behaviours in the next one: new roots
    // mean one more frame.
    std::vector<engine::Ref<engine::Object>> before;
    // Held as Refs, not bare pointers, because the frame may destroy a root.
    for (engine::Object* root : engine::Object::Roots()) before.emplace_back(root);
    // A routine begun in this frame (the dialogue box's opening waits one frame before its
    // first step) means one more frame too.
    const size_t routinesBefore = engine::RoutineRunner::Count();
    Frame();
    bool newRoots = false;
    for (engine::Object* root : engine::Object::Roots())
      if (std::find(before.begin(), before.end(), root) == before.end()) newRoots = true;
    const bool newRoutines = engine::RoutineRunner::Count() > routinesBefore;
    if (!newRoots && !newRoutines && Idle()) break;
  }
}

// Running routines are not counted, so one that loops for ever doesn't hold Settle to its limit;
// only newly begun ones add a frame there.
bool FrontEnd::Idle() {
  return engine::Tween::Count() == 0 && !engine::SceneManager::IsLoadPending() && engine::Http::Get().InFlight() == 0;
}

bool FrontEnd::Over() const {
  return quit_ || engine::Device::Get().QuitRequested() || ExitSignals::Received() != 0 || !out_.good();
}

}  // namespace app
