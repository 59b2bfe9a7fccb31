#pragma once

// How a run is entered and kept in step with real time, the way the login screen does
// it once logging in exists (it then calls EnterGame itself and drives the clock):
//
//   GameRun::EnterGame(*GameCtl::instance);   // load or start, save, upload, set up
//
// The behaviour stands in for the login screen on the game scene: at start it enters
// the run; every real second it advances the record's time by one; on a return from the
// background it advances it by the whole gap with tips; on pause it saves.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"

namespace game {

class GameCtl;
class ServerSession;

class GameRun : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(GameRun)

  // The login's path into a run: the key settings checked (a bad one: a tip naming it,
  // and nothing further, no save touched); LoadSave, else NewGame; the record's clock set to the
  // server time when 0; the record given its controller; SaveGame without upload;
  // UploadSaveIfPending; InitGame.
  static void EnterGame(GameCtl& ctl);
  // Until a login exists the scene's session reaches no server: every request is answered
  // at once, as a success with an empty table (no network, no dialog).
  static void AnswerLocally(ServerSession& session);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Real seconds gathered since the last one-second step.
  double gathered = 0;

 private:
  // Until a login does it: the local server id and, once, the device clock as server time.
  static void EnsureSession();
  int64_t pausedAt_ = 0;
};

}  // namespace game
