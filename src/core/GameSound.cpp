#include "core/GameSound.h"

#include "core/CoreKeys.h"

namespace game {

namespace {
GameSound::Player& Slot() {
  static GameSound::Player player;
  return player;
}
}  // namespace

void GameSound::Play(std::string_view name) {
  if (Slot()) Slot()(std::string(name));
}

void GameSound::Click() { Play(CoreKeys::kClickSound); }

void GameSound::Install(Player player) { Slot() = std::move(player); }

}  // namespace game
