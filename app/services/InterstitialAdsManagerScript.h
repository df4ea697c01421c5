#pragma once

#include "platform/core/Engine.h"
#include "platform/services/AdMediationService.h"

class SDKInitialization;

// The interstitial unit of the ad mediation: loads, and shows when asked and an ad is ready.
class InterstitialAdsManagerScript : public engine::Component {
    KIRUE_ENTRY_POINTS(InterstitialAdsManagerScript, engine::Component)
public:
    static inline engine::Ref<InterstitialAdsManagerScript> Instance;

    engine::Ref<SDKInitialization> sdkInitialization;

    void Awake() override;

    void ShowAd();
    void showInterstitialAd();
    void InitializeInterstitialAds();
    void LoadInterstitialAd();
    // Switches the consent requester's ads object on (a binding for scenes).
    void ActivateAdsObject();
};

KIRUE_ENTRIES(InterstitialAdsManagerScript, KIRUE_ENTRY(InterstitialAdsManagerScript, ShowAd),
              KIRUE_ENTRY(InterstitialAdsManagerScript, ActivateAdsObject))
