#include "engine/Behaviour.h"

#include <algorithm>

namespace engine {

std::vector<Behaviour*>& Behaviour::Registry() {
  // Never freed: objects still alive at exit unregister from their destructors.
  static auto* registry = new std::vector<Behaviour*>();
  return *registry;
}

void Behaviour::Register() {
  if (registered_) return;
  registered_ = true;
  Registry().push_back(this);
}

Behaviour::~Behaviour() {
  if (registered_) std::erase(Registry(), this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncState();
}

void Behaviour::SyncState() {
  if (deferred_ || destroyed_ || !IsAlive()) return;
  Object* o = GetObject();
  if (!o) return;
  bool active = o->ActiveInHierarchy();
  if (active && !awoken_) {
    awoken_ = true;
    Awake();
    if (destroyed_ || !IsAlive()) return;
    active = o->ActiveInHierarchy();
  }
  // Routines end with the object's activity, not with the enabled flag.
  if (!active) RoutineRunner::StopAllOf(this);
  bool want = active && enabled_ && awoken_;
  if (want == live_) return;
  live_ = want;
  if (want)
    OnEnable();
  else
    OnDisable();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineRunner::Start(this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineRunner::StopOwned(handle, this); }

void Behaviour::StopAllRoutines() { RoutineRunner::StopAllOf(this); }

}  // namespace engine
