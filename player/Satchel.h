#pragma once

#include <string>
#include <string_view>

// The satchel rule of every carried item (elixirs, bullets, special-attack items): a kind's units are stored
// under its value name followed by "Quantity" while they fit the stored "SatchelCapacity", and the rest under
// the name followed by "Storage"; a rest at a shrine moves storage back into the satchel as far as it fits.
namespace satchel {

inline constexpr std::string_view kQuantitySuffix = "Quantity";
inline constexpr std::string_view kStorageSuffix = "Storage";

std::string QuantityKey(std::string_view kindName);
std::string StorageKey(std::string_view kindName);
// The stored capacity; its owner creates it with the player's stats.
int Capacity();

// Adds the units one at a time: each to the satchel while the satchel plus one stays within the capacity,
// else to storage. A count of 0 or less adds nothing.
void Add(std::string_view kindName, int count);
// Moves as many stored units into the satchel as fit.
void Refill(std::string_view kindName);

}  // namespace satchel
