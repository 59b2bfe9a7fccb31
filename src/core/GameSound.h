#pragma once

// The game's way to play a named sound effect. The device bridge installs the real player
// (AndroidBridge::PlaySfx) at start-up; until then, and in tests, nothing plays. Tests may
// install a recorder.

#include <functional>
#include <string>
#include <string_view>

namespace game {

class GameSound {
 public:
  using Player = std::function<void(const std::string& name)>;

  static void Play(std::string_view name);
  // Plays the shared click sound (CoreKeys::kClickSound).
  static void Click();
  // An empty player plays nothing.
  static void Install(Player player);
};

}  // namespace game
