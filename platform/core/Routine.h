#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/Ref.h"

namespace engine {

class Component;
class Engine;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

// The shared state of one started (or startable) routine: its coroutine frames, what it waits for, and its
// owner. The engine, the owning component and any Routine object share it.
struct RoutineState {
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;  // the innermost frame, resumed next
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitEpoch = 0;  // end-of-frame and fixed-step waits resume at a later pass than their own
    std::function<bool()> predicate;
    bool scheduled = false;
    bool running = false;
    bool listed = false;  // in the engine's list of routines

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() { Kill(); }

    bool Done() const { return !top || top.done(); }
    void Kill() {
        scheduled = false;
        if (top) {
            auto frame = top;
            top = nullptr;
            leaf = nullptr;
            frame.destroy();
        }
    }
    void SetWait(const WaitSpec& spec, std::coroutine_handle<> at);
};

// The return type of a step routine: a member function returning Routine is a coroutine that awaits
// Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While or another Routine. It does nothing until
// started with Component::StartRoutine; a kept Routine can be stopped and started again and goes on from its
// last await.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game code does not throw; a throw out of a routine is a programming error.
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}

    bool valid() const { return m_state != nullptr; }
    bool done() const { return !m_state || m_state->Done(); }
    bool running() const { return m_state && m_state->scheduled && !m_state->Done(); }
    const std::shared_ptr<RoutineState>& state() const { return m_state; }
    bool operator==(const Routine& o) const { return m_state == o.m_state; }

    // Awaiting another routine runs it at once up to its first await and goes on when it ends.
    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return !child || child->Done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto childHandle = Handle::from_address(child->top.address());
            childHandle.promise().parent = parent;
            childHandle.promise().state = parent.promise().state;
            parent.promise().state->leaf = childHandle;
            return childHandle;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::move(m_state)}; }
    ChildAwaiter operator co_await() & { return ChildAwaiter{m_state}; }

private:
    std::shared_ptr<RoutineState> m_state;
};

struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().state->SetWait(spec, h);
    }
    void await_resume() const noexcept {}
};

// Scaled seconds: stands still at time scale 0.
inline WaitAwaiter Seconds(double seconds) { return {{WaitKind::Seconds, seconds, {}}}; }
// Real seconds: unaffected by the time scale.
inline WaitAwaiter RealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
// Resumes at the end of the same frame, after the presentation step.
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter FixedStep() { return {{WaitKind::FixedStep, 0, {}}}; }
// Checked once a frame from the next frame on.
inline WaitAwaiter Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0, std::move(predicate)}}; }
inline WaitAwaiter While(std::function<bool()> predicate) { return {{WaitKind::While, 0, std::move(predicate)}}; }

}  // namespace engine
