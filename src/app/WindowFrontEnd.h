#pragma once

// The window front-end: the same scene and the same fixed 1/60 s frames as the interactive
// text front-end, drawn in a portrait window (540×960, resizable, scaled to fit) and played
// with the mouse.
//
//   std::string error;
//   auto w = app::WindowFrontEnd::Open({.bootScene = "Main", .realMillis = clock}, error);
//   if (!w) { print error; fall back to text }
//   int code = w->Run();
//
// Input: a left click taps the object drawn under the pointer through the touch path (as
// `tap PATH` does), or sets a slider, or focuses an input field, or (on the battle's hero)
// selects it; the wheel scrolls the scroll or list view under the pointer, else the screen
// that is taller than its place; typing goes to the focused field (Return
// ends the edit); F12 writes a screenshot into the data folder. Closing the window leaves as
// `quit` does: the application pauses and saves.
//
// Drawing happens only when the drawn list changes; panels that stay the same are copied
// from their textures. Without a window (Options::window false) nothing is opened on screen:
// tests and --screenshot draw onto the canvas alone.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/DrawList.h"
#include "app/FrontEnd.h"
#include "app/WindowLayout.h"
#include "app/WindowPainter.h"

namespace app {

class WindowFrontEnd {
 public:
  struct Options {
    std::string bootScene = {};
    // A steady clock in milliseconds for the frames.
    std::function<int64_t()> realMillis = {};
    // Open a window on screen; false: the canvas alone.
    bool window = true;
    // Where F12 writes its screenshots.
    std::string screenshotDir = {};
  };

  // Ends the no-display error: what still plays.
  static constexpr const char* kTextStillWorks = "the text front-end still works: sect --text";

  // Null with a one-line error naming what is missing (display, font, SDL). SDL's offscreen
  // and dummy drivers count as no display unless SDL_VIDEODRIVER names them.
  static std::unique_ptr<WindowFrontEnd> Open(Options options, std::string& error);
  ~WindowFrontEnd();

  // Boots, plays until the window closes or the game quits, then leaves. Exit code as FrontEnd::Run.
  int Run();
  bool Boot();
  void Leave() { text_->Leave(); }
  // A message box over the window, for what ends the game before it starts; nothing under
  // a driver nobody sees.
  void ShowMessage(const std::string& text);

  // Lays the scene out and draws it when it changed (or when forced); true when it drew.
  bool Redraw(bool force = false);
  const DrawList& List() const { return list_; }
  WindowPainter& Painter() { return *painter_; }

  // Input at canvas coordinates (540×960).
  // The object a click there reaches first, or null.
  engine::Object* HitObject(float x, float y) const;
  bool Click(float x, float y);
  bool Wheel(float x, float y, float steps);
  void Type(const std::string& utf8);
  void Backspace();
  void Return();
  engine::Component* Focus() const;

  // The canvas as a PNG.
  bool Screenshot(const std::string& path, std::string& error);
  // One frame of the game, as the text front-end runs it.
  void Frame() { text_->Frame(); }
  // A text front-end command (scripts, tests), then a redraw.
  bool Execute(const std::string& line);
  // The text front-end's screen for the same scene: its numbers are the window's.
  const Screen& TextScreen() const { return text_->LastScreen(); }

 private:
  explicit WindowFrontEnd(Options options);
  void HandleEvent(const SDL_Event& e);
  void Present();
  // Window pixels to canvas pixels.
  bool ToCanvas(int wx, int wy, float& cx, float& cy) const;
  bool Over() const;
  // The drawn item a click at (x, y) meets first, or null.
  const DrawItem* ItemAt(float x, float y) const;

  Options options_;
  std::istringstream noInput_;
  std::ostringstream textOut_;
  std::unique_ptr<FrontEnd> text_;
  std::unique_ptr<WindowPainter> painter_;
  WindowLayout layout_;
  DrawList list_;
  size_t drawnKey_ = 0;
  bool drawn_ = false;
  engine::Ref<engine::Component> focus_;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  bool closed_ = false;
  int shots_ = 0;
};

}  // namespace app
