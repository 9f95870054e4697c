#pragma once
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/RoutineFrames.h"

namespace engine {

class World;
class Component;

// A condition polled once a frame by a routine waiting on it.
class WaitCondition {
 public:
  virtual bool Ready() = 0;

 protected:
  ~WaitCondition() = default;
};

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, PhysicsStep, Until };

// A timed routine: a coroutine owned by the component that started it. Every suspension is a
// visible co_await on one of the awaiters below. The body runs at once when started, up to its
// first co_await; the scheduler resumes it when its wait is over. It ends when its body returns,
// when it is stopped, or when its owner's object is deactivated or destroyed.
class Routine {
 public:
  struct promise_type {
    World* world = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;          // the clock reading (scaled or real) at which the wait ends
    uint64_t afterStep = 0;    // the frame or fixed step the wait began in
    WaitCondition* condition = nullptr;
    std::exception_ptr failure;

    // frames come from a pool, so a routine started again and again allocates nothing
    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) { RoutineFrames::Free(frame, size); }

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }

  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

// Identifies a started routine; 0 is none.
using RoutineId = uint64_t;

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
}

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Resumes in the first frame whose game (scaled) time has passed the given seconds; an infinite
// wait never resumes.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::ScaledSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Like Seconds, on real time, which time scale does not touch.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Resumes right after the next fixed physics step.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), WaitKind::PhysicsStep, 0); }
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase, from the next frame on, in which the test holds.
template <class Test>
struct UntilAwaiter final : WaitCondition {
  explicit UntilAwaiter(Test t) : test(std::move(t)) {}
  Test test;
  bool Ready() override { return static_cast<bool>(test()); }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise(), WaitKind::Until, 0);
    h.promise().condition = this;
  }
  void await_resume() const noexcept {}
};
template <class Test>
UntilAwaiter<Test> Until(Test test) {
  return UntilAwaiter<Test>(std::move(test));
}

}  // namespace engine
