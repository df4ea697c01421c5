#pragma once

#include <span>
#include <string_view>

// The scene objects that the game finds by name or whose names its stored keys are made of, with the level each
// stands in. Renaming one of them loses a player's saved state or the code that looks for it, so the levels are
// checked against this one table.
namespace level_names {

struct NamedObject {
    std::string_view level;
    // The object's name; "a/b" names the child b of a.
    std::string_view object;
};

// Every level's shared objects come first under the level "*".
inline constexpr std::string_view kEveryLevel = "*";

std::span<const NamedObject> Table();

}  // namespace level_names
