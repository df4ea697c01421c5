/*
 * Counts the full-release requests in a system of the running engine, so engines do not share a
 * count, and notes each request on the timeline.
 */
#include "platform/device/Memory.h"

#include "platform/core/Engine.h"
#include "platform/core/Timeline.h"

namespace engine {

namespace {

class MemoryReleases final : public EngineSystem {
public:
    int requests = 0;
};

}  // namespace

void Memory::RequestFullRelease() {
    ++Engine::Current().System<MemoryReleases>().requests;
    Timeline::Emit("memory", "full release of unreferenced memory");
}

int Memory::fullReleaseRequests() { return Engine::Current().System<MemoryReleases>().requests; }

}  // namespace engine
