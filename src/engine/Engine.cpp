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
  int id = nextServiceId_++;
  services_.push_back({id, std::move(poll)});
  return id;
}

void Engine::RemoveFrameService(int id) {
  std::erase_if(services_, [id](const Service& s) { return s.id == id; });
}

void Engine::RunFrameServices() {
  // A service may add or remove services while it runs: walk the ids seen at the start.
  std::vector<int> ids;
  ids.reserve(services_.size());
  for (const auto& s : services_) ids.push_back(s.id);
  for (int id : ids) {
    auto it = std::find_if(services_.begin(), services_.end(), [id](const Service& s) { return s.id == id; });
    if (it == services_.end()) continue;
    auto poll = it->poll;  // the service may remove itself while running
    if (poll) poll();
  }
}

std::vector<Behaviour*> Engine::LiveBehaviours() {
  // Raw pointers are safe for one stage: nothing is freed before the frame's end.
  std::vector<Behaviour*> out;
  for (Behaviour* b : Behaviour::Registry())
    if (b->live_) out.push_back(b);
  return out;
}

void Engine::StartPass() {
  // Start may create behaviours; those start in the same pass, a few rounds deep.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (Behaviour* b : LiveBehaviours()) {
      if (!b->live_ || b->started_ || !b->IsAlive()) continue;
      b->started_ = true;
      any = true;
      b->Start();
    }
    if (!any) break;
  }
}

void Engine::Step(double unscaledDt) {
  if (stepping_) throw std::logic_error("Engine::Step called from inside a frame");
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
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
  while (fixedAccum_ + 1e-9 >= fixed) {
    fixedAccum_ -= fixed;
    Time::inFixed_ = true;
    for (Behaviour* b : LiveBehaviours())
      if (b->live_ && b->started_ && b->IsAlive()) b->FixedUpdate();
    Time::inFixed_ = false;
  }

  StartPass();
  for (Behaviour* b : LiveBehaviours())
    if (b->live_ && b->started_ && b->IsAlive()) b->Update();

  RoutineRunner::Tick(Time::ScaledDeltaD(), Time::UnscaledDeltaD(), Time::FrameCount());

  for (auto& stage : lateStages_) stage.tick();

  Object::FlushDestroys();
  SceneManager::ProcessPendingLoad();
}

void Engine::RunFor(double seconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  long long frames = static_cast<long long>(seconds / frameDt + 1e-9);
  if (frames * frameDt + 1e-9 < seconds) ++frames;
  for (long long i = 0; i < frames; ++i) Step(frameDt);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  long long frames = 0;
  while (!predicate()) {
    if (static_cast<double>(frames) * frameDt + 1e-9 >= limitSeconds) return false;
    Step(frameDt);
    ++frames;
  }
  return true;
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (Behaviour* b : LiveBehaviours())
    if (b->live_ && b->IsAlive()) b->OnApplicationPause(paused);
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
  for (auto& stage : lateStages_)
    if (stage.reset) stage.reset();
  SceneManager::Clear();
  Time::Reset();
  fixedAccum_ = 0;
  paused_ = false;
}

}  // namespace engine
