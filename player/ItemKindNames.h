#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The value names of the game's item enumerations. They are part of the stored keys ("LifeElixirQuantity"), the
// sprite names and the loot vocabulary, so each is spelled once, in declaration order, beside its enumeration.
namespace item_kinds {

template <typename Kind, std::size_t N>
constexpr std::string_view NameOf(const std::array<std::string_view, N>& names, Kind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < N ? names[index] : std::string_view();
}

// The kind whose stored int this is, if it names one.
template <typename Kind, std::size_t N>
constexpr std::optional<Kind> FromInt(const std::array<std::string_view, N>&, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N) return std::nullopt;
    return static_cast<Kind>(value);
}

}  // namespace item_kinds
