#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

/// A resumable per-frame routine (a C++20 coroutine) started by a script through
/// Script::StartRoutine. Its first step runs inside that call; it then suspends with
///   co_await WaitFrame{};        // resume on the next frame
///   co_await WaitSeconds{0.2f};  // resume once 0.2 s of frame time have passed
/// Routines resume once per frame, after the per-frame updates. A routine belongs to the script
/// that started it: it ends when the script stops it, when the script's object is deactivated or
/// destroyed, or when the scene goes away. Destroying a suspended routine runs its locals' destructors.
class Routine {
public:
    enum class WaitKind { None, Frame, Seconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitLeft = 0;          // seconds still to wait, for WaitKind::Seconds
        long long suspendFrame = 0;  // frame in which the routine suspended

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }

        // Routine frames come from per-size free lists that keep what ended routines gave back,
        // so a frame that starts a routine (a hit's blink, a pickup's timer) costs no heap
        // allocation once that kind of routine has run before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_{};
};

/// Frame number source for waits; defined by the engine (FrameClock::frameCount).
long long RoutineCurrentFrame();

/// Suspends the routine until the next frame's routine phase.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = Routine::WaitKind::Frame;
        h.promise().suspendFrame = RoutineCurrentFrame();
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine for `seconds` of frame time. The wait counts every frame's delta time,
/// paused or not (the game's pause flag does not stop the frame clock).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = Routine::WaitKind::Seconds;
        h.promise().waitLeft = seconds;
        h.promise().suspendFrame = RoutineCurrentFrame();
    }
    void await_resume() const noexcept {}
};
