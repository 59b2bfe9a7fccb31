#pragma once

// Timed routines: C++20 coroutines run by the engine loop, each owned by a behaviour.
//
//   engine::Routine Panel::Blink() {                // a member coroutine of a Behaviour
//     co_await engine::WaitSeconds(0.5);            // scaled time (follows Time::Scale)
//     co_await engine::WaitSecondsRealtime(1.0);    // unscaled time
//     co_await engine::NextFrame();                 // the next frame's routine stage
//     co_await engine::WaitUntil([this] { return ready; });
//     co_await SubStep();                           // runs another Routine and waits for it
//     co_await StartRoutine(Other());               // waits for a started routine (a handle)
//     std::string body = co_await engine::WaitCallback<std::string>(
//         [](std::function<void(std::string)> done) { StartRequest(std::move(done)); });
//   }
//   engine::RoutineHandle h = StartRoutine(Blink());  // runs at once up to its first wait
//   StopRoutine(h);
//
// A routine is stopped (its frame destroyed, no further code of it runs) when stopped by hand,
// when its owner's object becomes inactive in the hierarchy, or when the owner is destroyed.
// Disabling the behaviour alone does not stop it. Starting one on an inactive object does
// nothing. Waits for time, a frame or a condition resume no earlier than the next frame's
// routine stage; the frame in which a wait begins does not count toward it. Waiting for a
// finished routine or for a callback that already fired goes on at once. A callback that
// fires later resumes the routine at the next routine stage. Lambdas with captures must not
// be coroutines (their captures die with the lambda): use member functions or parameters.
// An exception escaping a routine ends it and propagates out of Engine::Step / StartRoutine.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Behaviour;
class Routine;
class RoutineHandle;

namespace detail {

struct SignalState {
  bool fired = false;
};

template <class T>
struct ValueSignal : SignalState {
  std::optional<T> value;
};

struct RoutineState;

struct RoutineWait {
  enum class Kind { None, NextFrame, Scaled, Unscaled, Until, Routine, Signal };
  Kind kind = Kind::None;
  long long frame = 0;  // frame in which the wait began
  double seconds = 0;
  double elapsed = 0;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> other;
  std::shared_ptr<SignalState> signal;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting an unstarted routine runs it on the same owner and waits for its end; stopping
  // the waiting routine stops it too.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{std::exchange(h_, {})}; }

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// A weak handle to a started routine. Empty when the start did nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_.lock() == b.state_.lock(); }

  // co_await handle: waits until that routine has ended (finished or stopped).
  struct Awaiter {
    std::shared_ptr<detail::RoutineState> other;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

 private:
  friend class RoutineRunner;
  friend class Behaviour;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

// Every wait awaitable below suspends with one of these.
struct WaitAwaiter {
  detail::RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Scaled seconds (Time::Scale applies; time scale 0 waits forever).
WaitAwaiter WaitSeconds(double seconds);
// Unscaled seconds.
WaitAwaiter WaitSecondsRealtime(double seconds);
// The next frame.
WaitAwaiter NextFrame();
// Checked once a frame from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);

// Waits until the callback handed to `starter` is called; gives its value (T may be void).
// Calls after the routine has ended, and all calls but the first, are ignored.
template <class T = void, class Starter>
auto WaitCallback(Starter starter) {
  struct Awaiter {
    Starter starter;
    std::shared_ptr<std::conditional_t<std::is_void_v<T>, detail::SignalState, detail::ValueSignal<T>>> sig;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
      sig = std::make_shared<typename decltype(sig)::element_type>();
      std::weak_ptr<typename decltype(sig)::element_type> weak = sig;
      if constexpr (std::is_void_v<T>) {
        starter(std::function<void()>([weak] {
          if (auto s = weak.lock(); s && !s->fired) s->fired = true;
        }));
      } else {
        starter(std::function<void(T)>([weak](T v) {
          if (auto s = weak.lock(); s && !s->fired) {
            s->value = std::move(v);
            s->fired = true;
          }
        }));
      }
      if (sig->fired) return false;
      WaitAwaiter w;
      w.wait.kind = detail::RoutineWait::Kind::Signal;
      w.wait.signal = sig;
      w.await_suspend(h);
      return true;
    }
    T await_resume() {
      if constexpr (!std::is_void_v<T>) return std::move(*sig->value);
    }
  };
  return Awaiter{std::move(starter), nullptr};
}

// The scheduler; the engine loop and Behaviour call it. Not for game code.
class RoutineRunner {
 public:
  static RoutineHandle Start(Behaviour* owner, Routine routine);
  static void Stop(const std::shared_ptr<detail::RoutineState>& state);
  static void StopAllOf(const Behaviour* owner);
  static void StopOwned(const RoutineHandle& handle, const Behaviour* owner);
  // The routine stage of a frame.
  static void Tick(double scaledDt, double unscaledDt, long long frame);
  // Ends every routine (Engine::Reset).
  static void Clear();
  static size_t Count();

 private:
  friend struct Routine::ChildAwaiter;
  static std::shared_ptr<detail::RoutineState> StartState(Ref<Behaviour> owner, Routine::Handle h);
  static void Resume(const std::shared_ptr<detail::RoutineState>& state);
  static void Finish(const std::shared_ptr<detail::RoutineState>& state);
};

}  // namespace engine
