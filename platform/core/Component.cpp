/*
 * Gives components their enabled state, delayed calls and step routines, mostly by forwarding to
 * the current Engine, which keeps the schedules. Named calls are first looked up in the class's
 * entry table, so an unknown name is logged and nothing is scheduled. Stopping a routine only
 * clears a flag in its shared state.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Engine.h"

namespace engine {

// The Life record is shared and can outlive the component; the cleared flag tells its holders so.
Component::~Component() { m_life->alive = false; }

const EntryTable& Component::EntryPoints() {
    static const EntryTable table{nullptr, {}};
    return table;
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back on the raw name when demangling fails. The demangled buffer comes from malloc,
    // hence the free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // The prefix is 8 characters long: "engine::Motor" becomes "Motor".
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not reach the engine.
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Engine::Current().OnComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view entry, double seconds) {
    const EntryPoint* e = entryTable().Find(entry);
    if (!e) {
        Log::Error("Invoke: ", typeName(), " on ", name(), " has no entry point \"", entry, "\"");
        return;
    }
    Engine::Current().ScheduleInvoke(*this, *e, seconds, 0, false);
}

void Component::InvokeRepeating(std::string_view entry, double first, double period) {
    const EntryPoint* e = entryTable().Find(entry);
    if (!e) {
        Log::Error("InvokeRepeating: ", typeName(), " on ", name(), " has no entry point \"", entry, "\"");
        return;
    }
    // A negative period such as -1 becomes 0. The final true marks the call as repeating, which a
    // period of 0 could not, as Invoke passes 0 too.
    Engine::Current().ScheduleInvoke(*this, *e, first, period < 0 ? 0 : period, true);
}

void Component::CancelInvoke(std::string_view entry) { Engine::Current().CancelInvokes(*this, entry, false); }
void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view entry) const { return Engine::Current().HasInvoke(*this, entry, false); }
bool Component::IsInvoking() const { return Engine::Current().HasInvoke(*this, {}, true); }

RealtimeCall Component::InvokeRealtime(double seconds, std::function<void()> call) {
    return Engine::Current().ScheduleRealtime(*this, seconds, std::move(call));
}

void RealtimeCall::Cancel() {
    // A handle may outlive the engine; there is then nothing to cancel.
    if (Engine* e = Engine::CurrentOrNull()) e->CancelRealtime(m_slot, m_generation);
}

bool RealtimeCall::pending() const {
    Engine* e = Engine::CurrentOrNull();
    return e && e->RealtimePending(m_slot, m_generation);
}

Routine Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutineOn(*this, std::move(routine)); }

void Component::StopRoutine(const Routine& routine) {
    // A handle without state is ignored.
    if (auto& state = routine.state()) state->scheduled = false;
}

void Component::StopAllRoutines() {
    for (auto& state : m_routines) state->scheduled = false;
}

}  // namespace engine
