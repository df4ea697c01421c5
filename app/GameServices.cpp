#include "app/GameServices.h"

#include <memory>

#include "platform/core/Engine.h"

namespace {

// Kept per engine, so that a hub never outlives the queue and the clock it answers through, and a test's hub
// does not leak into the next test's engine.
class GameServicesHolder : public engine::EngineSystem {
public:
    engine::Services* installed = nullptr;
    std::unique_ptr<engine::Services> offline;
};

}  // namespace

engine::Services& GameServices() {
    engine::Engine& current = engine::Engine::Current();
    auto& holder = current.System<GameServicesHolder>();
    if (holder.installed) return *holder.installed;
    if (!holder.offline) {
        engine::Log::Info("No outside services were installed; the offline services answer.");
        holder.offline = std::make_unique<engine::Services>(current.mainThread(), current.clock());
        // A full-screen ad pauses the app as on a phone; the holder dies with the engine, so the hook cannot
        // outlive it.
        holder.offline->SetApplicationPause([&current](bool paused) { current.SetApplicationPaused(paused); });
    }
    return *holder.offline;
}

void InstallGameServices(engine::Services& hub) {
    engine::Engine::Current().System<GameServicesHolder>().installed = &hub;
}

void UninstallGameServices() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current) return;
    if (auto* holder = current->FindSystem<GameServicesHolder>()) holder->installed = nullptr;
}
