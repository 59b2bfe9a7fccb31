#pragma once

// One attack wave of a rival sect on the player's sect: its attacker, the steps left until
// it arrives, and the attackers' unit ids, fixed when the wave starts. The save keeps the
// attacker's name and the countdown (the wave manager's current wave).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace game {

class GameCtl;

class BaoweiWave : public std::enable_shared_from_this<BaoweiWave> {
 public:
  // ---- Status texts ----
  static constexpr std::string_view kDefenceAnnounced = "守卫战正在进行";
  static constexpr std::string_view kDefenceArrivedFormat = "第{0}波敌人已经杀到！";
  static constexpr std::string_view kDefenceCountdownFormat = "{0}的人马将在{1}后到达";
  static constexpr std::string_view kOwnAnnounced = "本门正在抵御来犯之敌";
  static constexpr std::string_view kOtherAnnounced = "来犯之敌已与本门交手";
  static constexpr std::string_view kArrivedTail = "已兵临山门！";
  static constexpr std::string_view kCountdownFormat = "{0}正向本门进发，预计{1}后抵达";

  // Steps left until the attackers arrive; may go below 0.
  int countdown = 0;
  std::string sectName;
  engine::Ref<GameCtl> gameCtl;
  // Set once the player has been told (the game controller's Wave_Baowei handling).
  bool announced = false;
  // The attackers' unit ids.
  std::vector<std::string> opponentIds;
  // Only a record in the manager's defence slot keeps this set.
  bool isDefence = true;
  // Shown in the defence slot's text.
  int waveNumber = 0;

  // One step: the countdown goes down; once it is 0 or less and the wave is not announced,
  // Wave_Baowei is posted with this record (again at every step until it is) and the
  // answer is true.
  bool TickCountdown();
  // The wave's line of the battle screen's message line.
  std::string GetStatusText() const;
};

}  // namespace game
