/*
 * Stops game time, asks for the consent state, shows the form if required and lets the game run
 * again. Success and failure both end in HideCMPCanvas, which only raises two flags. ConsentGather
 * is a one-shot that Update consumes to restore time, store the answer and perhaps switch the ads
 * object on. The other, consentDone, stays set for the canvas routine and for
 * SwitchOnAdsObjectIfConsentDone.
 */
#include "app/services/ConsentRequester.h"

#include "app/GameServices.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::Prefs;

void ConsentRequester::Awake() {
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    // The ads managers are reached through their statics in every scene, so their object lives as long.
    if (AdsScript) engine::DontDestroyOnLoad(AdsScript.get());
}

void ConsentRequester::Start() {
    // Update has to keep running at time scale 0, since it is what sets the scale back to 1.
    engine::Time::SetTimeScale(0);
    StartRoutine(LowerCanvasWhenDone());
    engine::ConsentRequest request;
    request.tagUnderAgeOfConsent = false;
    request.debugGeography = engine::DebugGeography::Eea;
    request.testDeviceIds = {std::string(kTestDeviceId)};
    engine::Ref<ConsentRequester> self = this;
    GameServices().Consent().RequestConsentInfoUpdate(request, [self](const auto& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

engine::Routine ConsentRequester::LowerCanvasWhenDone() {
    co_await engine::Until([this] { return consentDone; });
    if (Canvas) Canvas->sortingOrder = 0;
}

void ConsentRequester::SwitchOnAdsObjectIfConsentDone() {
    if (!instance || !instance->consentDone) return;
    if (instance->AdsScript && !instance->AdsScript->activeInHierarchy()) instance->AdsScript->SetActive(true);
}

void ConsentRequester::OnConsentInfoUpdated(const std::optional<engine::ServiceError>& error) {
    if (error) {
        Log::Warning("Consent information update failed: ", error->message);
        HideCMPCanvas();
        return;
    }
    engine::Ref<ConsentRequester> self = this;
    GameServices().Consent().LoadAndShowFormIfRequired([self](const auto& formError) {
        if (!self) return;
        if (formError) Log::Warning("Consent form failed: ", formError->message);
        self->HideCMPCanvas();
    });
}

void ConsentRequester::HideCMPCanvas() {
    ConsentGather = true;
    consentDone = true;
}

void ConsentRequester::Update() {
    if (!ConsentGather) return;
    engine::Time::SetTimeScale(1);
    // A refusal writes 0 only over a stored 1, so after a first refusal the key is still missing.
    if (GameServices().Consent().CanRequestAds()) {
        Prefs::SetInt(kConsentGather, 1);
    } else if (Prefs::HasKey(kConsentGather) && Prefs::GetInt(kConsentGather) == 1) {
        // A consent withdrawn since an earlier launch must not reach the mediation as granted.
        Log::Info("Consent no longer allows ads; \"", kConsentGather, "\" is cleared.");
        Prefs::SetInt(kConsentGather, 0);
    }
    // Without this reset the block would force the time scale to 1 in every frame and undo a pause
    // set elsewhere.
    ConsentGather = false;
    // When the panel has not been accepted yet, the ads object stays off here and
    // SwitchOnAdsObjectIfConsentDone activates it later.
    if (Prefs::GetInt(kPrivacyPanelShown) == 1 && AdsScript && !AdsScript->activeInHierarchy())
        AdsScript->SetActive(true);
}
