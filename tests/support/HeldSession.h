#pragma once

// A server session held as the game holds it: a scene object, kept across scene loads,
// that is the live session (ServerSession::instance) from its making. Like SceneHeld, it
// starts inactive, so its upkeep does not run unless a test steps it by hand.
//
//   SceneHeld<ServerSession> held = MakeHeldSession();
//   ServerSession& session = *held;

#include "engine/Object.h"
#include "online/ServerSession.h"
#include "support/SceneHeld.h"

namespace game::test {

inline SceneHeld<ServerSession> MakeHeldSession() {
  SceneHeld<ServerSession> held = SceneHeld<ServerSession>::Make("ServerSession");
  engine::Object::DontDestroyOnLoad(held->GetObject());
  return held;
}

}  // namespace game::test
