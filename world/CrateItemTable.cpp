/*
 * Draws one crate item in two random steps: the row first, then its quantity.
 */
#include "world/CrateItemTable.h"

#include "platform/core/Random.h"

namespace crate_items {

Item Draw() {
    const Row& row = kRows[std::size_t(engine::Random::Default().Range(0, int(kRows.size())))];
    return {row.kind, loot::DrawQuantity(row.min, row.max)};
}

}  // namespace crate_items
