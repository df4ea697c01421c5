#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Component;
class Engine;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While };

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
    std::vector<std::shared_ptr<RoutineState>> children;  // awaited routines, innermost last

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
        children.clear();
    }
    void ReleaseChild(RoutineState* child) {
        std::erase_if(children, [child](const std::shared_ptr<RoutineState>& c) { return c.get() == child; });
    }
    void SetWait(WaitKind kind, double seconds, std::coroutine_handle<> at);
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

    // Awaiting another routine runs it at once up to its first await and goes on when it ends. The awaited
    // routine is handed to the outermost routine's state while it runs, so the temporaries of the co_await
    // expression hold nothing when the frame is suspended (see WaitAwaiter).
    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        RoutineState* childRaw = nullptr;
        RoutineState* top = nullptr;
        bool await_ready() const noexcept { return !child || child->Done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            top = parent.promise().state;
            childRaw = child.get();
            auto childHandle = Handle::from_address(child->top.address());
            childHandle.promise().parent = parent;
            childHandle.promise().state = top;
            top->leaf = childHandle;
            top->children.push_back(std::move(child));
            return childHandle;
        }
        void await_resume() noexcept {
            if (top) top->ReleaseChild(childRaw);
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::move(m_state)}; }
    ChildAwaiter operator co_await() & { return ChildAwaiter{m_state}; }

private:
    std::shared_ptr<RoutineState> m_state;
};

// The awaitables are trivially destructible on purpose: the temporaries of a co_await expression live in the
// routine's frame across the suspension, and GCC 12 may destroy them a second time when a suspended routine is
// destroyed. Nothing non-trivial may sit in them.
struct WaitAwaiter {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        h.promise().state->SetWait(kind, seconds, h);
    }
    void await_resume() const noexcept {}
};

template <class F>
struct PredicateAwaiter {
    F predicate;
    bool negate = false;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        RoutineState* state = h.promise().state;
        state->SetWait(negate ? WaitKind::While : WaitKind::Until, 0, h);
        // The state owns its copy; the awaiter stays trivial.
        state->predicate = predicate;
    }
    void await_resume() const noexcept {}
};

// Scaled seconds: stands still at time scale 0.
inline WaitAwaiter Seconds(double seconds) { return {WaitKind::Seconds, seconds}; }
// Real seconds: unaffected by the time scale.
inline WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes at the end of the same frame, after the presentation step.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
inline WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0}; }

// Checked once a frame from the next frame on. The predicate may capture only what is trivially destructible
// (this, raw pointers, plain values): keep handles and texts in members and read them through this.
template <class F>
PredicateAwaiter<F> Until(F predicate) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a wait predicate may capture only this, raw pointers or plain values");
    return {predicate, false};
}
template <class F>
PredicateAwaiter<F> While(F predicate) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a wait predicate may capture only this, raw pointers or plain values");
    return {predicate, true};
}

}  // namespace engine
