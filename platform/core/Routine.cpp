/*
 * Binds a coroutine frame to its shared state, passes control from a finished routine back to the
 * one awaiting it, and records what a suspended routine waits for.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<RoutineState>();
    auto handle = Handle::from_promise(*this);
    state->top = handle;
    state->leaf = handle;
    this->state = state.get();
    return Routine(std::move(state));
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.parent) {
        promise.state->leaf = promise.parent;
        return promise.parent;
    }
    // With no parent this is the outermost frame, so control returns to whoever called resume().
    return std::noop_coroutine();
}

void RoutineState::SetWait(WaitKind kind, double seconds, std::coroutine_handle<> at) {
    Engine& engine = Engine::Current();
    const auto& clocks = engine.clocks();
    leaf = at;
    wait = kind;
    waitFrame = clocks.frameCount;
    // Cleared before PredicateAwaiter stores its own, so an earlier condition cannot linger.
    predicate = nullptr;
    switch (kind) {
        case WaitKind::Seconds: until = clocks.time + seconds; break;
        case WaitKind::RealSeconds: until = clocks.realtime + seconds; break;
        default: until = 0; break;
    }
    waitEpoch = engine.WaitEpoch(kind);
}

}  // namespace engine
