#pragma once

// The game's way to play a named sound effect and to switch the effects on or off. The
// device bridge installs the real player (AndroidBridge::PlaySfx) and its switch at start-up;
// until then, and in tests, nothing plays and the switch goes nowhere. Tests may install a
// recorder.

#include <functional>
#include <string>
#include <string_view>

namespace game {

class GameSound {
 public:
  using Player = std::function<void(const std::string& name)>;
  using Switch = std::function<void(bool on)>;

  static void Play(std::string_view name);
  // Plays the shared click sound (CoreKeys::kClickSound).
  static void Click();
  // An empty player plays nothing.
  static void Install(Player player);
  // Hands the switch to the installed one.
  static void SetEffectsOn(bool on);
  // An empty switch drops what it is handed.
  static void InstallSwitch(Switch effectsSwitch);
};

}  // namespace game
