#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

// A picture, known by its name. Its pixels are not held; where a test needs see-through parts, alphaAt gives
// the alpha at a point of the picture (u and v from 0 to 1, origin bottom left). Without it the picture is opaque.
struct Sprite {
    std::string name;
    std::function<float(Vector2 uv)> alphaAt;

    float AlphaAt(Vector2 uv) const { return alphaAt ? alphaAt(uv) : 1.0f; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

SpriteRef MakeSprite(std::string name, std::function<float(Vector2)> alphaAt = {});

// The first sprite of a list whose name equals `name`; none when no sprite matches.
SpriteRef FindSprite(const std::vector<SpriteRef>& list, std::string_view name);
// The first sprite of a list whose name contains `part`; none when no sprite matches.
SpriteRef FindSpriteContaining(const std::vector<SpriteRef>& list, std::string_view part);

}  // namespace engine
