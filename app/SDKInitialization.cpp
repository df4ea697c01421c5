/*
 * Brings up ad mediation from Start and then works through its callbacks: a completed start sets
 * up the interstitial and rewarded managers, a failed one only clears the flag and logs, and
 * impressions with data are forwarded to analytics. The app key has to be read before
 * InitMediation, which hands it to the service. The cooldown in Update runs on its own and does
 * not depend on whether mediation has started.
 */
#include "app/SDKInitialization.h"

#include "app/GameServices.h"
#include "app/services/ConsentRequester.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "app/services/RewardAdsManagerScript.h"
#include "app/services/TessaraController.h"
#include "platform/device/Device.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::Prefs;

void SDKInitialization::Awake() {
    // A later component leaves the static reference alone but still runs its own Start.
    if (!Instance) Instance = this;
    if (uramiDebugScreen) uramiDebugScreen->SetActive(debugUramiReward);
}

void SDKInitialization::Start() { Initialize(); }

void SDKInitialization::Initialize() {
    // The tracking-explanation view of the other platform has no counterpart here: nothing to remove.
    appKey = GameServices().Config().Get(engine::service_keys::kMediationAppKey);
    InitMediation();
    if (TessaraController::instance) TessaraController::instance->call_init();
}

void SDKInitialization::InitMediation() {
    Log::Info("Ad mediation: starting.");
    engine::Services& services = GameServices();
    const engine::ServiceConfig& config = services.Config();
    engine::AdMediationService& mediation = services.Mediation();
    mediation.Init(appKey, {{engine::AdFormat::Interstitial, config.Get(engine::service_keys::kInterstitialUnit)},
                            {engine::AdFormat::Rewarded, config.Get(engine::service_keys::kRewardedUnit)}});
    // A missing key reads 0: consent is passed on only when it was stored as given.
    mediation.SetConsent(Prefs::GetInt(ConsentRequester::kConsentGather) == 1);
    // The callbacks capture a reference instead of a bare this and test it before each call, so a
    // callback that finds it empty does nothing.
    engine::Ref<SDKInitialization> self = this;
    mediation.onImpression = [self](const std::optional<engine::ImpressionData>& impression) {
        if (self) self->ImpressionSuccessEvent(impression);
    };
    mediation.onInitializationCompleted = [self] {
        if (self) self->SdkInitializationCompletedEvent();
    };
    mediation.onInitializationFailed = [self](const engine::ServiceError& error) {
        if (self) self->SdkInitializationFailedEvent(error);
    };
}

void SDKInitialization::SdkInitializationCompletedEvent() {
    isMediationInitialized = true;
    Log::Info("Ad mediation initialised.");
    if (engine::Device::isDebugBuild()) GameServices().Mediation().LaunchTestSuite();
    // Each manager is checked separately, so a missing one costs only its own ad format and a
    // warning.
    if (interstitialAdsManagerScript) interstitialAdsManagerScript->InitializeInterstitialAds();
    else Log::Warning("SDKInitialization: InterstitialAdsManagerScript is missing.");
    if (rewardsAdsManagerScript) rewardsAdsManagerScript->InitializeRewardedAds();
    else Log::Warning("SDKInitialization: RewardAdsManagerScript is missing.");
}

void SDKInitialization::SdkInitializationFailedEvent(const engine::ServiceError& error) {
    isMediationInitialized = false;
    Log::Info("Ad mediation failed to start: ", error.message);
}

void SDKInitialization::ImpressionSuccessEvent(const std::optional<engine::ImpressionData>& impression) {
    if (!impression) {
        Log::Info("Ad impression without data.");
        return;
    }
    Log::Info("Ad impression: ", impression->adNetwork, " ", impression->adUnit, " ", impression->instanceName);
    // An impression without revenue is still reported, with an empty value instead of a zero that
    // would read as a real amount.
    const std::string value = impression->revenue ? engine::AnalyticsValueText(*impression->revenue) : std::string();
    GameServices().Analytics().LogEvent(
        "AD_IMPRESSION", {{"ad_platform", std::string(kAdPlatformName)},
                          {"ad_source", impression->adNetwork},
                          {"ad_unit_name", impression->adUnit},
                          {"ad_format", impression->instanceName},
                          {"currency", std::string("USD")},
                          {"value", value}});
}

void SDKInitialization::OnClickResetUramiBtn() { GameServices().Mediation().LoadRewarded(); }

// The countdown stands still while the flag is up, so the next 120 seconds begin to run only after
// other code lowers it. Overshoot is dropped: with 0.01 s left and a frame of 0.02 s the remainder
// reaches -0.01 and is then set to exactly 120.
void SDKInitialization::Update() {
    if (shouldShowAd) return;
    adsTimeRemaining -= engine::Time::deltaTime();
    if (adsTimeRemaining <= 0) {
        adsTimeRemaining = kCooldownSeconds;
        shouldShowAd = true;
    }
}

void SDKInitialization::OnApplicationPause(bool paused) { GameServices().Mediation().OnApplicationPause(paused); }
