#pragma once

#include <array>
#include <string_view>

#include "app/StoredValues.h"
#include "platform/store/Prefs.h"

// The two quick slots (A = 0, B = 1) of the elixirs and of the special-attack items: each slot's kind is kept
// in step with a stored int, and the current slot with another.
namespace quick_slots {

template <class Kind>
struct Keys {
    std::array<std::string_view, 2> slots;  // the stored kind of slot A and of slot B
    std::string_view current;               // the stored current slot
    int kindCount = 0;                      // stored kinds run from 0 to kindCount - 1
};

// Each slot takes its stored kind, or writes its key when missing; a stored value that names no kind leaves
// the slot empty with a warning. The current slot takes its stored index (created from 0 when missing).
template <class Kind>
void Load(std::string_view owner, const Keys<Kind>& keys, std::array<Kind, 2>& slots, int& current) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (engine::Prefs::HasKey(keys.slots[i]))
            slots[i] = Kind(stored_values::IntInRange(owner, keys.slots[i], 0, 0, keys.kindCount - 1));
        else
            engine::Prefs::SetInt(keys.slots[i], int(slots[i]));
    }
    if (!engine::Prefs::HasKey(keys.current)) engine::Prefs::SetInt(keys.current, current);
    current = stored_values::IntInRange(owner, keys.current, 0, 0, 1);
}

// Puts the kind into slot 0 or 1 and stores it; another index changes no slot.
template <class Kind>
void Put(const Keys<Kind>& keys, std::array<Kind, 2>& slots, Kind kind, int slot) {
    if (slot != 0 && slot != 1) return;
    slots[std::size_t(slot)] = kind;
    engine::Prefs::SetInt(keys.slots[std::size_t(slot)], int(kind));
}

// At most two steps forward (wrapping) while the current slot is empty, storing each step.
template <class Kind>
void MoveToFilled(const Keys<Kind>& keys, const std::array<Kind, 2>& slots, int& current) {
    if (current != 0 && current != 1) current = 0;
    for (int step = 0; step < 2 && slots[std::size_t(current)] == Kind::None; ++step) {
        current = (current + 1) % 2;
        engine::Prefs::SetInt(keys.current, current);
    }
}

// The slot one step forward or back, wrapping over the two.
inline int Step(int current, bool forward) { return ((current + (forward ? 1 : -1)) % 2 + 2) % 2; }

}  // namespace quick_slots
