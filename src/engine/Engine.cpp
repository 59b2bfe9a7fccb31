#include "engine/Engine.h"

#include <algorithm>

#include "engine/Device.h"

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

void Engine::Step(double unscaledDt) {
  if (!(unscaledDt > 0)) unscaledDt = 0;
  Device::Get().AdvanceManualClock(unscaledDt);
  RunFrameServices();
}

void Engine::RunFor(double seconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  double elapsed = 0;
  while (elapsed + 1e-9 < seconds) {
    Step(frameDt);
    elapsed += frameDt;
  }
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double frameDt) {
  if (!(frameDt > 0)) frameDt = 1.0 / 60;
  double elapsed = 0;
  while (!predicate()) {
    if (elapsed + 1e-9 >= limitSeconds) return false;
    Step(frameDt);
    elapsed += frameDt;
  }
  return true;
}

void Engine::SetPaused(bool paused) { paused_ = paused; }

void Engine::Reset() { paused_ = false; }

}  // namespace engine
