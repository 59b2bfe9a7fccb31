#include "engine/Behaviour.h"

#include <algorithm>

namespace engine {

namespace {

struct LiveSet {
  std::vector<Behaviour*> items;    // in attach order
  std::vector<Behaviour*> pending;  // went live during a scan
  int scans = 0;
  bool stale = false;  // an entry went out or was freed during a scan
  bool startWanted = false;
  uint64_t nextOrder = 1;
};

LiveSet& Set() {
  // Never freed: objects still alive at exit leave it from their destructors.
  static auto* set = new LiveSet();
  return *set;
}

}  // namespace

const std::vector<Behaviour*>& Behaviour::LiveList() { return Set().items; }

Behaviour::Scan::Scan() { ++Set().scans; }

Behaviour::Scan::~Scan() {
  LiveSet& s = Set();
  if (--s.scans > 0) return;
  if (s.stale) {
    s.stale = false;
    std::erase_if(s.items, [](Behaviour* b) {
      if (!b) return true;
      if (b->live_) return false;
      b->listed_ = Listed::No;
      return true;
    });
  }
  if (s.pending.empty()) return;
  for (Behaviour* b : s.pending) {
    b->listed_ = Listed::No;
    if (b->live_) InsertLive(b);
  }
  s.pending.clear();
}

bool Behaviour::StartWanted() { return Set().startWanted; }

void Behaviour::ClearStartWanted() { Set().startWanted = false; }

void Behaviour::InsertLive(Behaviour* b) {
  auto& items = Set().items;
  // Mostly the newest: then this is an append.
  auto at = std::upper_bound(items.begin(), items.end(), b->order_,
                             [](uint64_t order, const Behaviour* x) { return order < x->order_; });
  items.insert(at, b);
  b->listed_ = Listed::Yes;
}

void Behaviour::Register() {
  if (order_ != 0) return;
  order_ = Set().nextOrder++;
}

void Behaviour::SetLive(bool live) {
  if (live_ == live) return;
  live_ = live;
  LiveSet& s = Set();
  if (live) {
    if (!started_) s.startWanted = true;
    if (listed_ != Listed::No) return;  // its entry is still there, or it waits already
    if (s.scans > 0) {
      listed_ = Listed::Pending;
      s.pending.push_back(this);
    } else {
      InsertLive(this);
    }
    return;
  }
  if (listed_ != Listed::Yes) return;  // a waiting one is dropped when the scan ends
  if (s.scans > 0) {
    s.stale = true;
    return;
  }
  auto it = std::lower_bound(s.items.begin(), s.items.end(), order_,
                             [](const Behaviour* x, uint64_t order) { return x->order_ < order; });
  if (it != s.items.end() && *it == this) s.items.erase(it);
  listed_ = Listed::No;
}

Behaviour::~Behaviour() {
  LiveSet& s = Set();
  if (listed_ == Listed::Pending) {
    std::erase(s.pending, this);
  } else if (listed_ == Listed::Yes) {
    auto it = std::find(s.items.begin(), s.items.end(), this);
    if (it != s.items.end()) {
      if (s.scans > 0) {
        *it = nullptr;
        s.stale = true;
      } else {
        s.items.erase(it);
      }
    }
  }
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
  SetLive(want);
  if (want)
    OnEnable();
  else
    OnDisable();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineRunner::Start(this, std::move(routine)); }

void Behaviour::StopRoutine(const RoutineHandle& handle) { RoutineRunner::StopOwned(handle, this); }

void Behaviour::StopAllRoutines() { RoutineRunner::StopAllOf(this); }

}  // namespace engine
