#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Notable moments for the runner's timeline: the layers and the game emit them ("scene", "timescale", "panel",
// "toast", "analytics", "key", "service", ...), the runner prints them with the simulated time. Cheap when
// nobody listens.
class Timeline {
public:
    using Listener = std::function<void(std::string_view category, std::string_view text)>;
    static void Emit(std::string_view category, std::string_view text);
    static bool HasListeners();
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
