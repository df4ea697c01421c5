#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AttributionService.h"

// Starts the attribution SDK, and passes an authorised app-tracking answer on to the ad mediation as consent.
class AttributionStartup : public engine::Component {
    KIRUE_ENTRY_POINTS(AttributionStartup, engine::Component)
public:
    // The platform's answer that means "authorised".
    static constexpr int kTrackingAuthorized = 3;

    std::string _androidAppToken;
    engine::AttributionEnvironment environment = engine::AttributionEnvironment::Production;

    void Awake() override;
    void Start() override;

    void InitializeAttribution();
    void SetMediationPrivacyPolicy();
};

KIRUE_ENTRIES(AttributionStartup, KIRUE_ENTRY(AttributionStartup, SetMediationPrivacyPolicy))
