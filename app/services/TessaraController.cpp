/*
 * Starts the publisher SDK through the platform bridge in two stages. Start gathers the
 * advertising id and the current activity, then call_init launches a routine that waits, checks
 * the network and hands both, with the ids held in the fields, to the wrapper class. Start must
 * therefore have run before that wait ends.
 */
#include "app/services/TessaraController.h"

#include "app/GameServices.h"
#include "platform/device/Device.h"

using engine::Log;

void TessaraController::Awake() {
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void TessaraController::Start() {
    engine::Services& services = GameServices();
    advertisingId = services.Mediation().AdvertisingId();
    engine::PlatformBridge& bridge = services.Bridge();
    // If the player class is not found, activity keeps its default value and the init call still
    // goes ahead with it.
    if (auto player = bridge.FindClass(engine::kEnginePlayerClass))
        activity = bridge.GetStaticObject(*player, engine::kCurrentActivityField);
}

void TessaraController::call_init() { StartRoutine(InitAfterDelay()); }

engine::Routine TessaraController::InitAfterDelay() {
    co_await engine::Seconds(kStartDelaySeconds);
    Log::Info("Publisher SDK: starting.");
    engine::Services& services = GameServices();
    // Offline the SDK is not started in this run; there is no retry.
    if (services.Web().Reachability() == engine::NetworkReachability::NotReachable) co_return;
    engine::PlatformBridge& bridge = services.Bridge();
    tessaraWrapper = bridge.FindClass(kWrapperClass);
    if (!tessaraWrapper) {
        Log::Warning("Publisher SDK: the class ", kWrapperClass, " is missing.");
        co_return;
    }
    bridge.CallStatic(*tessaraWrapper, kInitMethod,
                      {activity, attributionId, socialAppId, analyticsAppId, engine::Device::appVersion(), advertisingId});
}
