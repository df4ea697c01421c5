// Delayed calls by name on scaled time and real-time calls on unscaled time: two time-sorted queues of slots
// owned by the engine, each entry unlinked before it is dispatched.
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

// Min-heap order: earliest due first, then scheduling order.
bool Later(const auto& a, const auto& b) {
    // The std heap functions keep the greatest element in front, so answering true for the later
    // call puts the earliest one there.
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

template <class Entry>
void PushEntry(std::vector<Entry>& heap, const Entry& e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
}

template <class Entry>
Entry PopEntry(std::vector<Entry>& heap) {
    std::pop_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
    Entry e = heap.back();
    heap.pop_back();
    return e;
}

// A free slot of a pool, reused before the pool grows.
template <class Slot>
std::uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
    // Slots are passed around by index, since growing the pool may move them in memory.
    if (!freeSlots.empty()) {
        std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return std::uint32_t(slots.size() - 1);
}

}  // namespace

// ---- delayed calls ------------------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component& c, const EntryPoint& entry, double delay, double period, bool repeating) {
    if (c.m_dead) return;
    std::uint32_t slot = AcquireSlot(m_invokeSlots, m_freeInvokeSlots);
    InvokeSlot& s = m_invokeSlots[slot];
    s.owner = &c;
    // Only the address is kept, so the entry point must outlive the pending call.
    s.entry = &entry;
    s.period = period;
    s.repeating = repeating;
    s.active = true;
    s.ownerIndex = std::uint32_t(c.m_invokes.size());
    c.m_invokes.push_back(slot);
    // A negative delay counts as 0. The entry carries the slot's generation, by which RunInvokes
    // tells whether it still stands.
    PushEntry(m_invokeHeap, HeapEntry{m_time.time + std::max(0.0, delay), m_nextSeq++, slot, s.generation});
}

// Removes a pending call from its owner in constant time (the owner's last call takes its place).
void Engine::UnlinkInvoke(Component& c, std::uint32_t slot) {
    InvokeSlot& s = m_invokeSlots[slot];
    std::uint32_t at = s.ownerIndex;
    std::uint32_t last = c.m_invokes.back();
    // With calls [4, 7, 9], removing slot 4 gives [9, 7] and slot 9 gets index 0. If the slot is
    // itself the last, it is written onto itself and then popped.
    c.m_invokes[at] = last;
    m_invokeSlots[last].ownerIndex = at;
    c.m_invokes.pop_back();
    s.active = false;
    // The heap entry is not searched for; it stays queued with the old generation and is dropped
    // when it comes due, even if the slot has been reused.
    s.generation++;
    m_freeInvokeSlots.push_back(slot);
}

void Engine::CancelInvokes(Component& c, std::string_view name, bool all) {
    // Runs backwards because UnlinkInvoke fills the gap with the last call, which has been
    // examined already; going forwards would skip it.
    for (std::size_t i = c.m_invokes.size(); i-- > 0;) {
        std::uint32_t slot = c.m_invokes[i];
        if (all || m_invokeSlots[slot].entry->name == name) UnlinkInvoke(c, slot);
    }
}

bool Engine::HasInvoke(const Component& c, std::string_view name, bool any) const {
    if (any) return !c.m_invokes.empty();
    for (std::uint32_t slot : c.m_invokes)
        if (m_invokeSlots[slot].entry->name == name) return true;
    return false;
}

void Engine::ReportGuard(const std::string& culprit) {
    m_guardReported = true;
    Log::Error("frame ", m_time.frameCount, " ran more than ", m_settings.maxCallsPerFrame,
               " delayed calls and routine steps; the rest wait for the next frame (last: ", culprit, ")");
}

void Engine::RunInvokes() {
    // Whatever is queued from here on gets a sequence number of at least passStart and is put
    // aside, so a call that reschedules itself with no delay cannot keep the loop going forever.
    const std::uint64_t passStart = m_nextSeq;
    std::vector<HeapEntry> deferred;
    while (!m_invokeHeap.empty() && m_invokeHeap.front().due <= m_time.time) {
        HeapEntry e = PopEntry(m_invokeHeap);
        InvokeSlot& s = m_invokeSlots[e.slot];
        if (!s.active || s.generation != e.generation) continue;  // cancelled
        if (e.seq >= passStart) {
            deferred.push_back(e);  // scheduled during this pass: next frame
            continue;
        }
        Component* c = s.owner;
        const EntryPoint* entry = s.entry;
        if (GuardTripped([&] { return Str(c->typeName(), ".", entry->name); })) {
            deferred.push_back(e);
            break;
        }
        // Unlink before dispatch, so the call may cancel, reschedule or destroy freely.
        if (s.repeating) {
            // Counts from the due time, not the current time, so late frames cause no drift: due
            // at 1.0 with period 0.5 and run at 1.2, it is next due at 1.5. The new sequence
            // number limits it to one run per pass, so a backlog is caught up one call at a time.
            PushEntry(m_invokeHeap, HeapEntry{e.due + s.period, m_nextSeq++, e.slot, s.generation});
        } else {
            UnlinkInvoke(*c, e.slot);
        }
        if (c->m_doomed) continue;
        entry->call(*c, Arg{});
    }
    // Put back only after the loop, which would otherwise pop them again at once. They keep their
    // due time and sequence number, so they keep their place in the order.
    for (auto& e : deferred) PushEntry(m_invokeHeap, e);
}

RealtimeCall Engine::ScheduleRealtime(Component& c, double seconds, std::function<void()> call) {
    std::uint32_t slot = AcquireSlot(m_realtimeSlots, m_freeRealtimeSlots);
    RealtimeSlot& s = m_realtimeSlots[slot];
    s.owner = &c;
    s.call = std::move(call);
    s.active = true;
    c.m_realtimeCalls.push_back(slot);
    PushEntry(m_realtimeHeap, HeapEntry{m_time.realtime + std::max(0.0, seconds), m_nextSeq++, slot, s.generation});
    return RealtimeCall(slot, s.generation);
}

void Engine::CancelRealtime(std::uint32_t slot, std::uint32_t generation) {
    // A handle whose call has run or been cancelled no longer matches the generation, so it cannot
    // cancel the slot's next user or free the slot twice.
    if (!RealtimePending(slot, generation)) return;
    RealtimeSlot& s = m_realtimeSlots[slot];
    std::erase(s.owner->m_realtimeCalls, slot);
    s.active = false;
    // Drops the callable now, and with it whatever it captured, instead of when the slot is
    // reused.
    s.call = nullptr;
    s.generation++;
    m_freeRealtimeSlots.push_back(slot);
}

bool Engine::RealtimePending(std::uint32_t slot, std::uint32_t generation) const {
    return slot < m_realtimeSlots.size() && m_realtimeSlots[slot].active &&
           m_realtimeSlots[slot].generation == generation;
}

void Engine::RunRealtimeCalls() {
    const std::uint64_t passStart = m_nextSeq;
    std::vector<HeapEntry> deferred;
    while (!m_realtimeHeap.empty() && m_realtimeHeap.front().due <= m_time.realtime) {
        HeapEntry e = PopEntry(m_realtimeHeap);
        RealtimeSlot& s = m_realtimeSlots[e.slot];
        if (!s.active || s.generation != e.generation) continue;
        if (e.seq >= passStart) {
            deferred.push_back(e);
            continue;
        }
        if (GuardTripped([&] { return Str(s.owner->typeName(), " real-time call"); })) {
            deferred.push_back(e);
            break;
        }
        Component* owner = s.owner;
        // The callable and owner are taken out and the slot is released before the call, which may
        // itself schedule: that can reuse this slot or grow the pool and leave s dangling.
        std::function<void()> call = std::move(s.call);
        s.active = false;
        s.call = nullptr;
        s.generation++;
        m_freeRealtimeSlots.push_back(e.slot);
        std::erase(owner->m_realtimeCalls, e.slot);
        // A doomed owner's call is used up without being run.
        if (!owner->m_doomed) call();
    }
    for (auto& e : deferred) PushEntry(m_realtimeHeap, e);
}
}  // namespace engine
