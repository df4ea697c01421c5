#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/Services.h"

namespace engine::testing_support {

inline DateTime TestStart() { return *DateTime::FromParts(2024, 5, 1, 12, 0, 0, DateKind::Utc); }

// A queue, a clock and a hub, stepped the way the engine's frame step 2 delivers.
struct ServiceRig {
    explicit ServiceRig(const ServiceScripts& scripts = {})
        : clock(TestStart()), services(std::make_unique<Services>(queue, clock, scripts, ServiceConfig{})) {
        services->SetApplicationPause([this](bool paused) { events.push_back(paused ? "pause(1)" : "pause(0)"); });
    }

    // One frame's delivery, after the workers of the frame have posted.
    std::size_t Deliver() {
        services->JoinWorkers();
        return queue.Deliver();
    }
    // Delivers until nothing is left queued, at most `rounds` frames; returns the frames it took.
    int Drain(int rounds = 10) {
        int frame = 0;
        while (frame < rounds && (services->JoinWorkers(), queue.Pending() > 0)) {
            queue.Deliver();
            ++frame;
        }
        return frame;
    }
    // The events of the last delivery, and clears them.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    MainThreadQueue queue;
    SimulatedClock clock;
    std::unique_ptr<Services> services;
    std::vector<std::string> events;
};

// Every service answering with success, an ad of each kind and the network on.
inline ServiceScripts AllGoodScripts() {
    ServiceOptions options;
    options.network = true;
    options.consent = ConsentAnswer::Form;
    options.mediation = MediationStart::Ok;
    options.adsReady = true;
    options.remoteFetch = RemoteFetch::Ok;
    options.notificationsGranted = true;
    ServiceScripts scripts = ScriptsFor(options);
    scripts.games.signIn = SignInStatus::Success;
    return scripts;
}

}  // namespace engine::testing_support
