#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// waits with `co_await WaitForSeconds{1.5f}` (game time), `co_await WaitForSecondsRealtime{1}`,
// `co_await NextFrame{}`, `co_await EndOfFrame{}` or `co_await OtherRoutine()`. Components start
// them by name (Component::StartRoutine) and they end with their component or scene. Waits are
// in seconds and resume on the first pass after they are over (at most once a frame, so a wait
// shorter than a frame lasts a frame). Cost: a coroutine frame on the heap per routine started.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace ts {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

class Routine {
 public:
  enum class Wait { None, GameTime, RealTime, NextFrame, EndOfFrame, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;
    uint64_t frame = 0;  // the frame the wait began
    std::unique_ptr<Routine> child;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Routine&& r);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine (or its innermost awaited child) if what it waits for has come.
  // `endOfFrame` selects the routines waiting for the end of the frame.
  void Step(bool endOfFrame);
  // First run, right when started: up to the first wait.
  void Begin();
  Wait CurrentWait() const;

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  bool Ready(bool endOfFrame) const;
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace ts
