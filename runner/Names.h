#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace runner {

// A script's name for an object. A path is object names joined by '/' from a root object; a bare name is the
// one object of that name anywhere. Both look through every loaded scene and the persistent one; activeOnly
// leaves out objects that are not active in hierarchy. A missing or ambiguous name gives an error.
struct Resolution {
    engine::GameObject* object = nullptr;
    std::string error;
};
Resolution Resolve(engine::Engine& engine, std::string_view nameOrPath, bool activeOnly);

// "Root/Child/Object", as the error texts and the timeline show an object.
std::string PathOf(const engine::GameObject& object);

}  // namespace runner
