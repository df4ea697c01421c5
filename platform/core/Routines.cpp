// Step routines: starting one on its component, and resuming the scheduled ones at each of their wait points.
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

// ---- routines -------------------------------------------------------------------------------------------------

Routine Engine::StartRoutineOn(Component& c, Routine routine) {
    auto state = routine.state();
    if (!state || state->Done()) return routine;
    if (c.m_dead || c.m_doomed) return routine;
    if (!c.m_object->m_activeInHierarchy) {
        Log::Warning("StartRoutine: ", c.typeName(), " on ", c.name(), " is on an inactive object; not started");
        return routine;
    }
    if (state->running || state->scheduled) return routine;
    // A stopped routine may be started on another component; it leaves the former owner's list
    // first, so both never list it.
    if (state->owner != &c) {
        if (state->owner) std::erase(state->owner->m_routines, state);
        state->owner = &c;
        state->ownerLife = c.m_life;
        c.m_routines.push_back(state);
    } else if (std::find(c.m_routines.begin(), c.m_routines.end(), state) == c.m_routines.end()) {
        c.m_routines.push_back(state);
    }
    state->scheduled = true;
    // A routine stopped and restarted before the next cleanup is still in the engine's list and
    // must not be added twice.
    if (!state->listed) {
        state->listed = true;
        m_routines.push_back(state);
    }
    Resume(*state);
    return routine;
}

bool Engine::Resume(RoutineState& state) {
    state.running = true;
    // Cleared before resuming, because an await inside the routine sets the next wait.
    state.wait = WaitKind::None;
    state.leaf.resume();
    state.running = false;
    if (state.Done()) {
        state.scheduled = false;
        return false;
    }
    return true;
}

void Engine::RunRoutines(bool endOfFrame, bool fixedStep) {
    std::uint64_t epoch = 0;
    // With the counter at 4, this pass uses 4 and leaves 5, so a wait stamped 5 during the pass
    // fails waitEpoch <= epoch and stays for a later one.
    if (endOfFrame) epoch = m_endOfFrameEpoch++;
    if (fixedStep) epoch = m_fixedEpoch++;
    const std::uint64_t frame = m_time.frameCount;
    // Routines started during the pass land beyond n; they have already run to their first await.
    const std::size_t n = m_routines.size();
    bool anyGone = false;
    for (std::size_t i = 0; i < n; ++i) {
        // The list only grows during the pass, so the state outlives its own resumption.
        RoutineState* state = m_routines[i].get();
        if (!state->scheduled || state->Done() || !state->owner) {
            anyGone = true;
            continue;
        }
        if (state->running || state->owner->m_doomed) continue;
        bool ready = false;
        switch (state->wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame && state->waitEpoch <= epoch; break;
            case WaitKind::FixedStep: ready = fixedStep && state->waitEpoch <= epoch; break;
            default:
                // A wait made in frame 10 is first checked in frame 11, so even Seconds(0) gives
                // up the rest of its frame.
                if (endOfFrame || fixedStep || frame <= state->waitFrame) break;
                switch (state->wait) {
                    case WaitKind::Seconds: ready = m_time.time >= state->until; break;
                    case WaitKind::RealSeconds: ready = m_time.realtime >= state->until; break;
                    case WaitKind::NextFrame:
                    case WaitKind::None: ready = true; break;
                    case WaitKind::Until: ready = !state->predicate || state->predicate(); break;
                    case WaitKind::While: ready = !state->predicate || !state->predicate(); break;
                    default: break;
                }
        }
        if (!ready) continue;
        // Routines not reached keep their wait and stay listed, so a later pass can still find
        // them ready.
        if (GuardTripped([&] { return Str(state->owner->typeName(), " routine"); })) break;
        if (!Resume(*state)) anyGone = true;
    }
    // Growth alone also calls for a cleanup, since a routine started during the pass may have
    // ended in its first step. Erasing waits until here to keep the loop's indices valid.
    if (anyGone || m_routines.size() > n) {
        std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) {
            bool gone = !s->scheduled || s->Done() || !s->owner;
            if (gone) s->listed = false;
            return gone;
        });
    }
}
}  // namespace engine
