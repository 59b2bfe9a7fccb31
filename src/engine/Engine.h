#pragma once

// The frame loop of the platform layer.
//
//   engine::Engine& e = engine::Engine::Get();
//   int id = e.AddFrameService([] { http.Poll(); });   // called at the start of every frame
//   e.Step(1.0 / 60);                                   // one frame
//   e.RunFor(2.0);                                      // two seconds of 1/60 s frames
//   e.RunUntil([&] { return done; }, 5.0);              // until done, at most 5 s
//   e.RemoveFrameService(id);
//
// Behaviours are visited in the order they were attached. Taps and drags (Touch) are delivered
// when called, between frames. Step and Reset may not be called from inside a frame.
//
// Order of one Step(dt):
//   1. Time advances (frame count, scaled and unscaled delta); a manual device clock advances by dt.
//   2. Frame services, in registration order.
//   3. Start of behaviours that have not started yet.
//   4. Fixed steps: the scaled time is accumulated and FixedUpdate runs once per 0.02 s in it.
//   5. Start of behaviours created meanwhile, then Update.
//   6. Routines.
//   7. Tweens (and other stages added with AddLateStage, in order).
//   8. Deferred destroys.
//   9. A pending scene load.
//
// Reset() (tests) tears down the scene, routines, tweens and pending loads and resets Time;
// frame services and registrations (scenes, templates, sprites) survive it.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

class Engine {
 public:
  static Engine& Get();

  // Frame services: polled on the main thread at the start of each frame.
  int AddFrameService(std::function<void()> poll);
  void RemoveFrameService(int id);

  // One frame of unscaledDt seconds (negative counts as 0).
  void Step(double unscaledDt);
  // Frames of frameDt until `seconds` of unscaled time have passed.
  void RunFor(double seconds, double frameDt = 1.0 / 60);
  // Frames of frameDt until the predicate holds (checked before each frame) or limitSeconds pass.
  // Returns whether the predicate held.
  bool RunUntil(const std::function<bool()>& predicate, double limitSeconds, double frameDt = 1.0 / 60);

  // Application pause: OnApplicationPause(paused) to every active behaviour. Step still runs
  // when called; the front-end stops calling it while paused.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  void Reset();

  // For parts of this layer driven after the routines (tweens): tick each frame, reset on Reset.
  void AddLateStage(std::function<void()> tick, std::function<void()> reset);

 private:
  Engine() = default;
  void RunFrameServices();
  void StartPass();
  // Calls fn for each live behaviour of the list as it stood when the walk began.
  template <class F>
  static void ForEachLive(F&& fn);

  struct LateStage {
    std::function<void()> tick;
    std::function<void()> reset;
  };
  std::vector<LateStage> lateStages_;
  double fixedAccum_ = 0;
  bool stepping_ = false;

  struct Service {
    int id;
    std::function<void()> poll;
  };
  std::vector<Service> services_;
  std::vector<Service> addedServices_;  // added while the services run
  bool walkingServices_ = false;
  int nextServiceId_ = 1;
  bool paused_ = false;
};

}  // namespace engine
