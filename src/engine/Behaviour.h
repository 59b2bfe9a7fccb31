#pragma once

// Base of every scripted component.
//
//   class Spinner : public engine::Behaviour {
//    public:
//     ENGINE_CLONEABLE(Spinner)
//     void Start() override { StartRoutine(Spin()); }
//     void Update() override { angle += engine::Time::DeltaTime(); }
//     engine::Routine Spin() { co_await engine::WaitSeconds(1); ... }
//     float angle = 0;
//   };
//
// Hooks: Awake (the first time the object is active in the hierarchy), OnEnable / OnDisable (on
// every change of active-in-hierarchy-and-enabled, also through a parent or a re-parent),
// Start (once, before the first FixedUpdate or Update), Update, FixedUpdate, OnDestroy (at the
// end of the frame of Object::Destroy, only when Awake ran), OnApplicationPause.

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The object is active in the hierarchy and the behaviour enabled (OnEnable has run).
  bool IsActiveAndEnabled() const { return live_; }
  bool HasStarted() const { return started_; }

  RoutineHandle StartRoutine(Routine routine);
  // Stops it only when it belongs to this behaviour.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
  Behaviour& operator=(const Behaviour&) { return *this; }

 private:
  friend class Object;
  friend class Engine;
  friend class BuildScope;
  // Brings Awake / OnEnable / OnDisable up to date with the owner's state.
  void SyncState();
  // Numbers the behaviour when first attached: the loop visits in this order.
  void Register();
  // Keeps the live list in step with live_.
  void SetLive(bool live);

  // The live behaviours in the order attached, kept up to date as they go live or out, so a
  // stage walks it without building a list. While a scan is open the list keeps its length:
  // one that goes out is skipped (its entry stays, or reads null once freed) and one that goes
  // live waits for the next scan. Scans nest; the list is tidied when the outermost ends.
  static const std::vector<Behaviour*>& LiveList();
  class Scan {
   public:
    Scan();
    ~Scan();
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;
  };
  // Whether some live behaviour may still wait for its Start; ClearStartWanted when a pass found none.
  static bool StartWanted();
  static void ClearStartWanted();
  static void InsertLive(Behaviour* b);

  enum class Listed : uint8_t { No, Yes, Pending };
  uint64_t order_ = 0;  // 0: not attached yet
  Listed listed_ = Listed::No;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool deferred_ = false;  // added inside an open BuildScope
  bool destroyed_ = false;
};

}  // namespace engine
