#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/PlatformBridge.h"

// Starts the publisher's own platform SDK through the engine's bridge to platform classes, once, shortly
// after the ad mediation has started, and only when the device is online.
class TessaraController : public engine::Component {
public:
    static constexpr std::string_view kWrapperClass = "TessaraWrapper";
    static constexpr std::string_view kInitMethod = "initTessaraSdk";
    static constexpr double kStartDelaySeconds = 0.5;

    static inline engine::Ref<TessaraController> instance;

    std::string attributionId;
    std::string socialAppId;
    std::string analyticsAppId;
    std::string advertisingId;
    engine::PlatformObject activity;
    std::optional<engine::PlatformClass> tessaraWrapper;

    void Awake() override;
    void Start() override;

    void call_init();

private:
    engine::Routine InitAfterDelay();
};
