#pragma once

// The main controller of a run (the main mode). Only the part the player data needs so
// far: the single instance, the run's player record, the account id and the screens the
// record reaches. The full controller (start-up, message routing, upkeep) grows here.

#include <memory>
#include <string>

namespace game {

class PlayerData;
class UnitData;
class TipLayout;
class TaskLayout;
class HdslLayout;
class BagPanel;

class GameCtl {
 public:
  // The one live controller, set at its creation.
  static inline GameCtl* instance = nullptr;

  GameCtl();
  ~GameCtl();
  GameCtl(const GameCtl&) = delete;
  GameCtl& operator=(const GameCtl&) = delete;

  std::shared_ptr<PlayerData> playerData;
  // Come with the scene; no code sets them. `us` is the account id that owns a record.
  std::string us;
  std::string tk;
  std::string ifo;
  bool running = false;
  bool needUpdateZhanli = true;
  bool isPauseTime = false;

  // Scene references; null until the scene provides them.
  TipLayout* tipLayout = nullptr;
  TaskLayout* taskLayout = nullptr;
  HdslLayout* hdslLayout = nullptr;
  BagPanel* npLayout = nullptr;

  // The player record's hero, or null.
  std::shared_ptr<UnitData> GetPlayerUnit() const;
  // Redraws the health-restore button of the main screen.
  void RefreshHpButton();
};

}  // namespace game
