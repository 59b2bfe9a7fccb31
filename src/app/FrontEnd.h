#pragma once

// The text front-end: boots a scene, runs the frame loop on the player's commands and draws
// the interface after each one.
//
//   std::istringstream in("1\nwait 2\nquit\n");
//   std::ostringstream out;
//   app::FrontEnd fe(in, out, {.bootScene = "Main", .echo = true, .prompt = false});
//   int code = fe.Run();
//
// Time: every frame is 1/60 s of game time. Scripted (no realMillis): frames run only while
// a command asks for them, so a script replays the same way every time. Interactive (a
// realMillis clock given): while the front-end waits for a line, frames also run against
// that clock, so timers fire while the player reads; a command's own frames come on top.
// After a tap or a set the loop runs until
// nothing moves (no tweens, no scene load, no web request in flight, no new scene root
// that has yet to see the frame that starts its behaviours, and no routine begun in the
// last frame, such as the dialogue box's one-frame wait before its first step), at most
// kSettleSeconds;
// `wait` without a number does the same up to kIdleWaitSeconds. While a web request is in
// flight each frame also waits for the network, up to a frame's length of real time, so that
// replies can arrive.
//
// A command that fails prints one line starting with "error:" and runs no frames.
//
// Leaving, whichever way (quit, the end of input, a signal, a closed output), pauses the
// application first, so that every behaviour gets OnApplicationPause(true) and the game
// saves, and runs one more frame for it. A quit the game asks for itself ends as it stands.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/CommandParser.h"
#include "app/LineInput.h"
#include "app/ScreenRenderer.h"

namespace app {

class FrontEnd {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr int kFramesPerSecond = 60;
  static constexpr double kSettleSeconds = 1.0;
  static constexpr double kIdleWaitSeconds = 10.0;

  struct Options {
    std::string bootScene = {};
    // Print each command after the prompt (scripts), so the output reads as a session.
    bool echo = false;
    // Print "> " before each command.
    bool prompt = true;
    // A steady clock in milliseconds: when given, the game runs in real time between commands.
    std::function<int64_t()> realMillis = {};
    // The test tool behind `probe WORD` (scripted runs only): its lines are printed as they
    // are; without it `probe` is an error.
    std::function<std::string(const std::string&)> probe = {};
  };

  // Frames run at most this far behind the real clock; a longer stall is not made up.
  static constexpr int kMaxCatchUpFrames = 30;
  // Longest single wait for input, so that signals are noticed.
  static constexpr int kPollMillis = 100;
  // Scripted: the longest real wait of one frame for the replies in flight.
  static constexpr int kScriptReplyWaitMillis = 10000;

  FrontEnd(std::istream& in, std::ostream& out, Options options);
  FrontEnd(LineInput& in, std::ostream& out, Options options);

  // Boots, then plays commands until quit, the end of input, a signal or a quit asked by
  // the game, then leaves. Returns the exit code: 0, or 1 when the boot scene is not registered.
  int Run();
  // Loads the boot scene, lets it settle and draws it; false (with an error line) when it is unknown.
  bool Boot();
  // One command line; draws the screen after it. False when the session is over.
  bool Execute(const std::string& line);

  // Pauses the application and runs the frame its save needs; once.
  void Leave();

  // The screen drawn last (its numbers are what the next command refers to).
  const Screen& LastScreen() const { return screen_; }

  // One frame of game time (waiting for the network while a request is in flight); the
  // window front-end runs its frames through it too.
  void Frame();

 private:
  void Draw();
  void Error(const std::string& message);
  bool TapControl(int number);
  bool SetControl(int number, const std::string& value);
  // Frames for that many seconds of game time.
  void RunSeconds(double seconds);
  // At least one frame, then frames until nothing moves or the limit passes.
  void Settle(double limitSeconds);
  static bool Idle();
  bool Over() const;
  // The next line; in real time, frames run while it is awaited.
  LineInput::Status ReadLine(std::string& line);
  // Real time: the frames that are due by the clock; returns the milliseconds to the next one.
  int RunDueFrames();

  std::unique_ptr<LineInput> ownInput_;
  LineInput& in_;
  std::ostream& out_;
  Options options_;
  Screen screen_;
  bool quit_ = false;
  bool left_ = false;
  double nextFrameMillis_ = 0;
};

}  // namespace app
