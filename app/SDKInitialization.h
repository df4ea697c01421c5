#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/AdMediationService.h"

class InterstitialAdsManagerScript;
class RewardAdsManagerScript;

// The mediation start on the ads object: starts the ad-mediation SDK with the app key and the interstitial
// and rewarded units, hands its completion to the two managers, starts the publisher bridge, and keeps a
// simple ad cooldown flag.
class SDKInitialization : public engine::Component {
    KIRUE_ENTRY_POINTS(SDKInitialization, engine::Component)
public:
    // Seconds of scaled time from the start to the first `shouldShowAd`, and between a show and the next.
    static constexpr float kFirstCooldownSeconds = 60;
    static constexpr float kCooldownSeconds = 120;
    // The mediation platform's own name in its impression reports ("ad_platform" of the impression event).
    static constexpr std::string_view kAdPlatformName = "kirue_mediation";

    // The first component created.
    static inline engine::Ref<SDKInitialization> Instance;
    // The mediation app key, set by Initialize before the SDK starts.
    static inline std::string appKey;
    // Public cooldown state: no operation here gates an ad on it.
    static inline bool shouldShowAd = false;

    engine::Ref<RewardAdsManagerScript> rewardsAdsManagerScript;
    engine::Ref<InterstitialAdsManagerScript> interstitialAdsManagerScript;
    bool isMediationInitialized = false;
    // Set by the app-open manager when it starts; the loading screen waits for it.
    bool AppOpenIsActive = false;
    float adsTimeRemaining = kFirstCooldownSeconds;
    bool debugUramiReward = false;
    engine::Ref<engine::GameObject> uramiDebugScreen;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Initialize();
    void InitMediation();
    void SdkInitializationCompletedEvent();
    void SdkInitializationFailedEvent(const engine::ServiceError& error);
    void ImpressionSuccessEvent(const std::optional<engine::ImpressionData>& impression);
    void OnClickResetUramiBtn();
};

KIRUE_ENTRIES(SDKInitialization, KIRUE_ENTRY(SDKInitialization, OnClickResetUramiBtn))
