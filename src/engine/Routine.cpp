/*
 * Runs coroutines owned by behaviours from one list of live states. Starting a routine lists its
 * state and resumes it up to its first suspension, where the awaiter records in the state what it
 * waits for; Tick checks that record and resumes what is ready. A started routine ends in Finish,
 * which destroys the frame, stops an awaited child and wakes the waiters. Resumed code may itself
 * start or stop routines, so the list has to tolerate changes in the middle of a walk.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdio>

#include "engine/Behaviour.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

// The promise shares ownership of this state, and the state holds the frame's raw handle.
// Destroying the frame in Finish breaks that cycle.
struct RoutineState {
  Routine::Handle handle;
  Ref<Behaviour> owner;
  const Behaviour* ownerKey = nullptr;  // identity only, never dereferenced
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  RoutineWait wait;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  std::shared_ptr<RoutineState> child;  // awaited directly; stopped with this one
  std::exception_ptr error;
};

}  // namespace detail

namespace {

using detail::RoutineState;
using Kind = detail::RoutineWait::Kind;

// Never freed: a routine still waiting at exit holds its own frame (and the frame its state),
// so the list must stay reachable for them to count as live rather than leaked.
std::vector<std::shared_ptr<RoutineState>>& Live() {
  static auto* live = new std::vector<std::shared_ptr<RoutineState>>();
  return *live;
}
bool g_clearing = false;  // Clear() wakes no waiters

// While a walk over Live() is open, a routine that ends leaves a null entry (dropped when the
// outermost walk ends) and one that starts is appended: the walk visits the first `size`
// entries it saw, so nothing is copied per frame.
int g_walks = 0;
bool g_holes = false;

class LiveWalk {
 public:
  LiveWalk() : size_(Live().size()) { ++g_walks; }
  ~LiveWalk() {
    // Only the outermost walk compacts the list; doing it earlier would shift the indices an outer
    // walk still uses.
    if (--g_walks > 0 || !g_holes) return;
    g_holes = false;
    std::erase(Live(), nullptr);
  }
  LiveWalk(const LiveWalk&) = delete;
  LiveWalk& operator=(const LiveWalk&) = delete;
  size_t Size() const { return size_; }
  // A copy: the entry may be cleared while its routine runs.
  std::shared_ptr<RoutineState> At(size_t i) const { return i < Live().size() ? Live()[i] : nullptr; }

 private:
  size_t size_;
};

bool OwnerActive(const RoutineState& st) {
  Behaviour* b = st.owner.Get();
  Object* o = b ? b->GetObject() : nullptr;
  return o && o->ActiveInHierarchy();
}

// Time waits count frames after the one in which they began.
bool Ready(RoutineState& st, double scaledDt, double unscaledDt, long long frame) {
  auto& w = st.wait;
  bool later = frame > w.frame;
  switch (w.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return later;
    case Kind::Scaled:
      // WaitSeconds(0.5) begun in frame 10 with steps of 0.25 adds nothing in frame 10, reaches
      // 0.25 in frame 11 and resumes in frame 12. The 1e-9 absorbs rounding: ten steps of 0.1 sum
      // to slightly under 1.0 but still satisfy a one-second wait.
      if (later) w.elapsed += scaledDt;
      return later && w.elapsed + 1e-9 >= w.seconds;
    case Kind::Unscaled:
      if (later) w.elapsed += unscaledDt;
      return later && w.elapsed + 1e-9 >= w.seconds;
    case Kind::Until:
      return later && (!w.until || w.until());
    case Kind::Routine:
      return !w.other || w.other->done;
    // No frame test here, so a callback that fires before this frame's tick is honoured in it.
    case Kind::Signal:
      return !w.signal || w.signal->fired;
  }
  return false;
}

}  // namespace

// ---- Routine ----

Routine Routine::promise_type::get_return_object() {
  state = std::make_shared<RoutineState>();
  state->handle = Handle::from_promise(*this);
  return Routine(state->handle);
}

// Only stored here; Resume rethrows it after Finish has cleaned up.
void Routine::promise_type::unhandled_exception() { state->error = std::current_exception(); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (h_) h_.destroy();
    h_ = std::exchange(other.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  // Starting or awaiting a routine takes the handle away, so what is destroyed here is a frame
  // that was not started.
  if (h_) h_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  if (!child) return false;
  auto pst = parent.promise().state;
  auto cst = child.promise().state;
  // The link is made before the child starts, because the child may finish inside StartState. Its
  // Finish then tries to wake the parent, which Resume ignores since the parent is still running;
  // returning false below lets the parent carry on instead.
  pst->child = cst;
  pst->wait = {};
  pst->wait.kind = Kind::Routine;
  pst->wait.other = cst;
  cst->waiters.push_back(pst);
  Handle h = std::exchange(child, {});
  RoutineRunner::StartState(pst->owner, h);
  if (cst->done) {
    pst->child.reset();
    pst->wait = {};
    return false;
  }
  return true;
}

// ---- handles and waits ----

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

void RoutineHandle::Stop() const {
  if (auto s = state_.lock()) RoutineRunner::Stop(s);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !other || other->done; }

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
  auto st = h.promise().state;
  // A routine awaiting its own handle goes straight on, as it would otherwise wait for its own
  // end.
  if (!other || other->done || other == st) return false;
  other->waiters.push_back(st);
  st->wait = {};
  st->wait.kind = Kind::Routine;
  st->wait.other = other;
  st->wait.frame = Time::FrameCount();
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  // Stamped at the co_await, not when the awaiter was made, so a stored awaiter counts from its
  // actual use.
  wait.frame = Time::FrameCount();
  h.promise().state->wait = std::move(wait);
}

WaitAwaiter WaitSeconds(double seconds) {
  WaitAwaiter w;
  w.wait.kind = Kind::Scaled;
  w.wait.seconds = seconds;
  return w;
}

WaitAwaiter WaitSecondsRealtime(double seconds) {
  WaitAwaiter w;
  w.wait.kind = Kind::Unscaled;
  w.wait.seconds = seconds;
  return w;
}

WaitAwaiter NextFrame() {
  WaitAwaiter w;
  w.wait.kind = Kind::NextFrame;
  return w;
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitAwaiter w;
  w.wait.kind = Kind::Until;
  w.wait.until = std::move(condition);
  return w;
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c || !c(); });
}

// ---- the runner ----

RoutineHandle RoutineRunner::Start(Behaviour* owner, Routine routine) {
  if (!routine.h_) return {};
  // On refusal the by-value routine destroys its unstarted frame on return, so none of its body
  // runs.
  if (!owner || !owner->IsAlive() || !owner->GetObject() || !owner->GetObject()->ActiveInHierarchy()) {
    std::fprintf(stderr, "engine: a routine was not started: its object is not active\n");
    return {};
  }
  Routine::Handle h = std::exchange(routine.h_, {});
  return RoutineHandle(StartState(Ref<Behaviour>(owner), h));
}

std::shared_ptr<RoutineState> RoutineRunner::StartState(Ref<Behaviour> owner, Routine::Handle h) {
  auto st = h.promise().state;
  st->owner = owner;
  st->ownerKey = owner.Get();
  // Listed before the first resume, so a StopAllOf made during that first run finds it.
  Live().push_back(st);
  Resume(st);
  return st;
}

void RoutineRunner::Resume(const std::shared_ptr<RoutineState>& st) {
  // Resuming a coroutine that is not suspended is undefined behaviour, hence the running check.
  if (st->done || !st->handle || st->running) return;
  if (st->child && st->child->done) st->child.reset();
  // Must be cleared before resuming: the coroutine writes its next wait during resume().
  st->wait = {};
  st->running = true;
  st->handle.resume();
  st->running = false;
  if (st->handle.done() || st->stopRequested || st->error) {
    auto error = st->error;
    Finish(st);
    if (error) std::rethrow_exception(error);
  }
}

void RoutineRunner::Finish(const std::shared_ptr<RoutineState>& st) {
  if (st->done) return;
  // Set first, because destroying the frame runs destructors that may come back here through Stop;
  // the second call then returns at once.
  st->done = true;
  // Destroying the frame drops the promise's share of the state, so this copy keeps it alive to
  // the end.
  auto keep = st;
  auto h = std::exchange(st->handle, {});
  auto child = std::move(st->child);
  auto waiters = std::move(st->waiters);
  if (g_walks > 0) {
    auto it = std::find(Live().begin(), Live().end(), st);
    if (it != Live().end()) {
      it->reset();
      g_holes = true;
    }
  } else {
    std::erase(Live(), st);
  }
  st->owner.Reset();
  st->wait = {};
  if (h) h.destroy();
  if (child) Stop(child);
  if (g_clearing) return;
  for (auto& w : waiters) {
    auto p = w.lock();
    // Waiters continue inside this call, not at the next tick, and only if they still wait for
    // this very routine.
    if (p && !p->done && p->wait.kind == Kind::Routine && p->wait.other == keep) Resume(p);
  }
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& st) {
  if (!st || st->done) return;
  // A frame cannot be destroyed while its code is executing, so Resume finishes the job once
  // control returns.
  if (st->running) {
    st->stopRequested = true;  // ends when it next suspends
    return;
  }
  Finish(st);
}

void RoutineRunner::StopAllOf(const Behaviour* owner) {
  if (!owner || Live().empty()) return;
  // Stop can wake waiters that start or end other routines; the walk keeps the indices steady.
  LiveWalk walk;
  for (size_t i = 0; i < walk.Size(); ++i)
    if (auto st = walk.At(i); st && st->ownerKey == owner) Stop(st);
}

void RoutineRunner::StopOwned(const RoutineHandle& handle, const Behaviour* owner) {
  auto st = handle.state_.lock();
  if (st && st->ownerKey == owner) Stop(st);
}

void RoutineRunner::Tick(double scaledDt, double unscaledDt, long long frame) {
  LiveWalk walk;
  for (size_t i = 0; i < walk.Size(); ++i) {
    auto st = walk.At(i);
    if (!st || st->done || st->running) continue;
    // Tested before Ready, so a WaitUntil condition is not called for an inactive or destroyed
    // owner.
    if (!OwnerActive(*st)) {
      Stop(st);
      continue;
    }
    if (Ready(*st, scaledDt, unscaledDt, frame)) Resume(st);
  }
}

void RoutineRunner::Clear() {
  g_clearing = true;
  // The list is looked at afresh each round, since ending one routine may end its child too.
  // Inside an open walk Finish only nulls the entry, and the branch below pops it.
  while (!Live().empty()) {
    auto st = Live().back();
    if (!st) {
      Live().pop_back();
      continue;
    }
    st->running = false;
    Finish(st);
  }
  g_clearing = false;
}

size_t RoutineRunner::Count() {
  if (!g_holes) return Live().size();
  return static_cast<size_t>(std::count_if(Live().begin(), Live().end(), [](const auto& st) { return st != nullptr; }));
}

}  // namespace engine
