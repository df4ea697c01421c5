/*
 * Splits each kind's units between two stored integers, with one capacity shared by all kinds. Add
 * and Refill read the stored numbers, work out the split and write the results back through Prefs.
 * Nothing is cached here, so a changed capacity counts from the next call on.
 */
#include "player/Satchel.h"

#include <algorithm>
#include <limits>

#include "app/StoredValues.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "player/SetPlayerStates.h"

using engine::Prefs;

namespace satchel {

namespace {
constexpr std::string_view kOwner = "Satchel";
}

std::string QuantityKey(std::string_view kindName) { return engine::Str(kindName, kQuantitySuffix); }
std::string StorageKey(std::string_view kindName) { return engine::Str(kindName, kStorageSuffix); }

int Capacity() { return stored_values::Int(kOwner, SetPlayerStates::kSatchelCapacity, 0); }

void Add(std::string_view kindName, int count) {
    if (count <= 0) return;
    const std::string quantityKey = QuantityKey(kindName);
    const std::string storageKey = StorageKey(kindName);
    // Adding unit by unit fills the satchel up to its capacity and puts the rest in storage: that end state is
    // written at once. A satchel already above a lowered capacity takes nothing.
    const int quantity = stored_values::Int(kOwner, quantityKey, 0);
    // With 3 carried at capacity 5, adding 4 gives room 2: 2 are carried and 2 go to storage.
    const int room = std::max(0, Capacity() - quantity);
    const int carried = std::min(room, count);
    if (carried > 0) Prefs::SetInt(quantityKey, quantity + carried);
    if (count > carried) {
        // Summed in a wider type, since two large ints could overflow; the total is then capped at
        // the largest int.
        const long long storage = (long long)stored_values::Int(kOwner, storageKey, 0) + (count - carried);
        Prefs::SetInt(storageKey, int(std::min<long long>(storage, std::numeric_limits<int>::max())));
    }
}

void Refill(std::string_view kindName) {
    const std::string quantityKey = QuantityKey(kindName);
    const std::string storageKey = StorageKey(kindName);
    const int capacity = Capacity();
    const int quantity = stored_values::Int(kOwner, quantityKey, 0);
    const int storage = stored_values::Int(kOwner, storageKey, 0);
    // Past this check both operands of the min are positive, so neither stored value can go
    // negative.
    if (quantity >= capacity || storage <= 0) return;
    const int moved = std::min(storage, capacity - quantity);
    Prefs::SetInt(quantityKey, quantity + moved);
    Prefs::SetInt(storageKey, storage - moved);
}

}  // namespace satchel
