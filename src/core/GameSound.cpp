/*
 * Keeps one process-wide sound player and one effects switch, and forwards calls to them; while
 * either is empty, its calls do nothing.
 */
#include "core/GameSound.h"

#include "core/CoreKeys.h"

namespace game {

namespace {
// A function-local static exists from its first use, so installing works even during static
// start-up.
GameSound::Player& Slot() {
  static GameSound::Player player;
  return player;
}
GameSound::Switch& SwitchSlot() {
  static GameSound::Switch effectsSwitch;
  return effectsSwitch;
}
}  // namespace

void GameSound::Play(std::string_view name) {
  if (Slot()) Slot()(std::string(name));
}

void GameSound::Click() { Play(CoreKeys::kClickSound); }

void GameSound::Install(Player player) { Slot() = std::move(player); }

void GameSound::SetEffectsOn(bool on) {
  if (SwitchSlot()) SwitchSlot()(on);
}

void GameSound::InstallSwitch(Switch effectsSwitch) { SwitchSlot() = std::move(effectsSwitch); }

}  // namespace game
