#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The physics layers the game's objects sit on. The numbers are project data: scenes put objects on them and
// the game's masks name them by number as well as by name.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Wall = 3;
inline constexpr int Player = 8;
inline constexpr int Enemy = 9;
inline constexpr int CompanionAI = 10;
inline constexpr int TriggerVolume = 11;  // jump, walk-only and balance volumes
inline constexpr int HeadTrack = 12;
inline constexpr int Breakable = 18;
}  // namespace Layers

// A set of layers as a bit mask: bit n stands for layer n.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: masks are written as plain numbers too
    constexpr operator int() const { return value; }

    static constexpr int Everything = ~0;

    // The mask of the named layers; an unknown name adds nothing and is logged.
    static int GetMask(std::initializer_list<std::string_view> names);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or outside 0..31.
    static std::string LayerToName(int layer);

    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }
};

}  // namespace engine
