/*
 * Shows an interstitial when the mediation has one ready, and otherwise starts a load for a later
 * request. InitializeInterstitialAds sets the callbacks and asks for the first ad; from then on
 * the hidden and display-failed callbacks each ask for the next one. Showing also depends on the
 * mediation start recorded in SDKInitialization and raises a flag in AppOpenAdManager.
 */
#include "app/services/InterstitialAdsManagerScript.h"

#include "app/GameServices.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"
#include "app/services/ConsentRequester.h"

using engine::Log;

void InterstitialAdsManagerScript::Awake() {
    // A later instance does not replace one that is still there.
    if (!Instance) Instance = this;
}

void InterstitialAdsManagerScript::ShowAd() { showInterstitialAd(); }

void InterstitialAdsManagerScript::showInterstitialAd() {
    // Before the mediation has started the request is dropped, without even a load.
    if (!sdkInitialization || !sdkInitialization->isMediationInitialized) return;
    engine::AdMediationService& mediation = GameServices().Mediation();
    if (!mediation.IsInterstitialReady()) {
        // This request shows nothing, even if the load succeeds a moment later; the caller has to
        // ask again.
        LoadInterstitialAd();
        return;
    }
    // The return to the foreground after this ad must not show an app-open ad.
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->isshowingad = true;
    else Log::Warning("InterstitialAdsManagerScript: AppOpenAdManager is missing.");
    // Comes after the flag, so that isshowingad is already set when the ad covers the game.
    mediation.ShowInterstitial();
}

void InterstitialAdsManagerScript::LoadInterstitialAd() { GameServices().Mediation().LoadInterstitial(); }

void InterstitialAdsManagerScript::InitializeInterstitialAds() {
    engine::Ref<InterstitialAdsManagerScript> self = this;
    engine::InterstitialCallbacks& callbacks = GameServices().Mediation().interstitial;
    callbacks.onLoaded = [](const engine::AdInfo& info) { Log::Info("Interstitial ready: ", info.adUnit); };
    // A failed load is only logged. The next attempt comes when showInterstitialAd finds no ad
    // ready.
    callbacks.onLoadFailed = [](const engine::ServiceError& error) {
        Log::Info("Interstitial failed to load: ", error.message);
    };
    callbacks.onDisplayed = [](const engine::AdInfo& info) { Log::Info("Interstitial opened: ", info.adUnit); };
    callbacks.onClicked = [](const engine::AdInfo& info) { Log::Info("Interstitial clicked: ", info.adUnit); };
    callbacks.onShowSucceeded = [](const engine::AdInfo& info) { Log::Info("Interstitial shown: ", info.adUnit); };
    callbacks.onDisplayFailed = [self](const engine::ServiceError& error, const engine::AdInfo&) {
        Log::Info("Interstitial failed to show: ", error.message);
        if (self) self->LoadInterstitialAd();
    };
    callbacks.onHidden = [self](const engine::AdInfo& info) {
        if (!self) return;
        self->LoadInterstitialAd();
        Log::Info("Interstitial closed: ", info.adUnit);
    };
    // Loads only after the callbacks are in place, so the result of this first load reaches them.
    LoadInterstitialAd();
}

void InterstitialAdsManagerScript::ActivateAdsObject() {
    if (!ConsentRequester::instance || !ConsentRequester::instance->AdsScript) {
        Log::Warning("InterstitialAdsManagerScript: the consent requester or its ads object is missing.");
        return;
    }
    ConsentRequester::instance->AdsScript->SetActive(true);
}
