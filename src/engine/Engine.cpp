/*
 * Step runs one whole frame, and RunFor and RunUntil only repeat it. Callbacks may change the
 * lists being walked, so service changes are queued or marked until their walk ends, and
 * behaviours are visited through ForEachLive. While stepping_ is set, Step and Reset throw.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

Engine& Engine::Get() {
  static Engine instance;
  return instance;
}

int Engine::AddFrameService(std::function<void()> poll) {
  // Ids start at 1, which leaves 0 free to mark a removed service.
  int id = nextServiceId_++;
  (walkingServices_ ? addedServices_ : services_).push_back({id, std::move(poll)});
  return id;
}

void Engine::RemoveFrameService(int id) {
  if (id <= 0) return;
  std::erase_if(addedServices_, [id](const Service& s) { return s.id == id; });
  if (walkingServices_) {
    // Erasing here would shift entries under the index loop and could destroy the function now
    // running.
    for (auto& s : services_)
      if (s.id == id) s.id = 0;
  } else {
    std::erase_if(services_, [id](const Service& s) { return s.id == id; });
  }
}

void Engine::RunFrameServices() {
  // A service may add or remove services while it runs: those added wait for the next frame,
  // those removed are skipped and dropped after the walk (a running one is not destroyed).
  struct Walk {
    Engine& e;
    explicit Walk(Engine& engine) : e(engine) { e.walkingServices_ = true; }
    // Done in a destructor so that the lists are settled even when a service throws.
    ~Walk() {
      e.walkingServices_ = false;
      std::erase_if(e.services_, [](const Service& s) { return s.id == 0; });
      for (auto& s : e.addedServices_) e.services_.push_back(std::move(s));
      e.addedServices_.clear();
    }
  } walk(*this);
  for (size_t i = 0; i < services_.size(); ++i)
    if (services_[i].id != 0 && services_[i].poll) services_[i].poll();
}

template <class F>
void Engine::ForEachLive(F&& fn) {
  Behaviour::Scan scan;
  const std::vector<Behaviour*>& list = Behaviour::LiveList();
  // An index stays valid if the vector reallocates during fn, where an iterator would not.
  for (size_t i = 0; i < list.size(); ++i)
    if (Behaviour* b = list[i]; b && b->live_ && b->IsAlive()) fn(b);
}

void Engine::StartPass() {
  if (!Behaviour::StartWanted()) return;
  // Start may create behaviours; those start in the same pass, a few rounds deep.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    ForEachLive([&any](Behaviour* b) {
      if (b->started_ || !b->live_) return;
      // Set before the call, so a Start that throws is not run again.
      b->started_ = true;
      any = true;
      b->Start();
    });
    // Only a round that starts nothing clears the request. If the eighth still started something,
    // the request stays and the next pass carries on.
    if (!any) {
      Behaviour::ClearStartWanted();
      break;
    }
  }
}

void Engine::Step(double unscaledDt) {
  if (stepping_) throw std::logic_error("Engine::Step called from inside a frame");
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    // Also clears inFixed_, which a throwing FixedUpdate would leave set.
    ~Guard() {
      flag = false;
      Time::inFixed_ = false;
    }
  } guard(stepping_);
  if (!(unscaledDt > 0)) unscaledDt = 0;
  Time::BeginFrame(unscaledDt);
  Device::Get().AdvanceManualClock(unscaledDt);

  RunFrameServices();

  StartPass();
  fixedAccum_ += Time::ScaledDeltaD();
  const double fixed = Time::kFixedDeltaTime;
  // At 1/60 s and normal scale the first frame gathers 0.0167 and runs no fixed step; the next
  // five run one each, and the sixth ends near 0. The 1e-9 keeps rounding from delaying a step
  // that is due.
  while (fixedAccum_ + 1e-9 >= fixed) {
    fixedAccum_ -= fixed;
    Time::inFixed_ = true;
    ForEachLive([](Behaviour* b) {
      if (b->started_) b->FixedUpdate();
    });
    Time::inFixed_ = false;
  }

  StartPass();
  ForEachLive([](Behaviour* b) {
    if (b->started_) b->Update();
  });

  RoutineRunner::Tick(Time::ScaledDeltaD(), Time::UnscaledDeltaD(), Time::FrameCount());

  for (auto& stage : lateStages_) stage.tick();

  Object::FlushDestroys();
  SceneManager::ProcessPendingLoad();
}

void Engine::RunFor(double seconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  long long frames = static_cast<long long>(seconds / frameDt + 1e-9);
  // A remainder gets a full frame: 0.05 s at 0.02 gives 2, then 3 frames, 0.06 s in all.
  if (frames * frameDt + 1e-9 < seconds) ++frames;
  for (long long i = 0; i < frames; ++i) Step(frameDt);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  long long frames = 0;
  while (!predicate()) {
    // The predicate is tested once more after the last frame before giving up; a zero limit runs
    // no frame.
    if (static_cast<double>(frames) * frameDt + 1e-9 >= limitSeconds) return false;
    Step(frameDt);
    ++frames;
  }
  return true;
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Set first, so handlers that ask IsPaused() see the new state.
  paused_ = paused;
  ForEachLive([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::AddLateStage(std::function<void()> tick, std::function<void()> reset) {
  lateStages_.push_back({std::move(tick), std::move(reset)});
}

void Engine::Reset() {
  if (stepping_) throw std::logic_error("Engine::Reset called from inside a frame");
  RoutineRunner::Clear();
  Object::DestroyAll();
  // OnDestroy hooks above may have started routines or tweens: clear after them.
  RoutineRunner::Clear();
  // The stages themselves stay registered, so they must not be added again after a reset.
  for (auto& stage : lateStages_)
    if (stage.reset) stage.reset();
  SceneManager::Clear();
  Time::Reset();
  fixedAccum_ = 0;
  paused_ = false;
}

}  // namespace engine
