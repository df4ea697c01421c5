/*
 * Keeps its object across scene loads, asks for tracking authorisation in Awake and starts
 * attribution in Start without waiting for the answer. An answer of 3 sets the mediation consent
 * to true; any other leaves it untouched.
 */
#include "app/services/AttributionStartup.h"

#include "app/GameServices.h"

using engine::Log;

void AttributionStartup::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    engine::Ref<AttributionStartup> self = this;
    GameServices().Attribution().RequestTrackingAuthorization([self](int status) {
        // The answer can come after this component is gone.
        if (!self) return;
        Log::Info("App tracking authorisation: ", status);
        if (status == kTrackingAuthorized) self->SetMediationPrivacyPolicy();
    });
}

void AttributionStartup::Start() { InitializeAttribution(); }

void AttributionStartup::InitializeAttribution() { GameServices().Attribution().Start(_androidAppToken, environment); }

void AttributionStartup::SetMediationPrivacyPolicy() { GameServices().Mediation().SetConsent(true); }
