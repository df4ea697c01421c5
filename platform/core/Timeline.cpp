/*
 * Holds one listener list for the whole process, made on first use. Emit calls the listeners in
 * the order they were added, and the id from AddListener is the handle for removal.
 */
#include "platform/core/Timeline.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct Listeners {
    std::vector<std::pair<int, Timeline::Listener>> list;
    int nextId = 1;
};
Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}
}  // namespace

// Main thread only, like the game code that emits.
void Timeline::Emit(std::string_view category, std::string_view text) {
    auto& l = TheListeners();
    if (l.list.empty()) return;
    // The loop walks a copy, so a listener may add or remove listeners while it runs; one removed
    // midway still gets this note.
    auto copy = l.list;
    for (auto& [id, listener] : copy) listener(category, text);
}

bool Timeline::HasListeners() { return !TheListeners().list.empty(); }

int Timeline::AddListener(Listener listener) {
    auto& l = TheListeners();
    l.list.emplace_back(l.nextId, std::move(listener));
    return l.nextId++;
}

void Timeline::RemoveListener(int id) {
    std::erase_if(TheListeners().list, [id](const auto& e) { return e.first == id; });
}

}  // namespace engine
