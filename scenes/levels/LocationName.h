#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace templates {
// The title card a location-name volume puts up: the location's name fading in over 1 s, held, faded out.
engine::Template LocationNameCanvas();
}  // namespace templates

// A level's location-name volume around the player's start, with the name its title card shows.
void AddLocationName(std::string_view locationName);
