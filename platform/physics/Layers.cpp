/*
 * Translates between layer names and numbers through one compile-time table indexed by layer
 * number, and folds a list of names into a bit mask by looking up each name in turn.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Unnamed layers are free for scenes that only refer to them by number.
constexpr std::array<std::string_view, 32> kNames = [] {
    std::array<std::string_view, 32> names{};
    names[Layers::Default] = "Default";
    names[Layers::Wall] = "Wall";
    names[Layers::Player] = "Player";
    names[Layers::Enemy] = "Enemy";
    names[Layers::CompanionAI] = "CompanionAI";
    names[Layers::TriggerVolume] = "TriggerVolume";
    names[Layers::HeadTrack] = "HeadTrack";
    names[Layers::Breakable] = "Breakable";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 1.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return int(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= int(kNames.size())) return {};
    return std::string(kNames[std::size_t(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is named \"", name, "\"");
            continue;
        }
        // Player (8) and Enemy (9) together give 256 + 512 = 768; the unsigned shift also keeps
        // bit 31 well defined.
        bits |= 1u << layer;
    }
    return static_cast<int>(bits);
}

}  // namespace engine
