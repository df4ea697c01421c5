#pragma once

namespace engine {

// A full release of unreferenced memory: on a phone the unused assets are unloaded and the garbage collected.
// The headless engine holds nothing to release; it counts the requests of the running engine, and each is a
// timeline note, so a test or a run can see where the game asks for the pause.
class Memory {
public:
    static void RequestFullRelease();
    static int fullReleaseRequests();
};

}  // namespace engine
