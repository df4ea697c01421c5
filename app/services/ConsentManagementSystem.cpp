/*
 * Settles consent in two asynchronous steps, the information update and then the form if one is
 * required, and leaves for NextSceneName through initilize. An error in either step also loads the
 * next scene, so a failing consent service does not hold the player here. Only a form step that
 * ends without error is subject to the CanRequestAds check.
 */
#include "app/services/ConsentManagementSystem.h"

#include "app/GameServices.h"

using engine::Log;

void ConsentManagementSystem::Start() {
    engine::Services& services = GameServices();
    services.AppOpenAds().SetRaiseEventsOnMainThread(true);
    engine::ConsentRequest request;
    request.tagUnderAgeOfConsent = false;
    engine::Ref<ConsentManagementSystem> self = this;
    services.Consent().RequestConsentInfoUpdate(request, [self](const auto& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void ConsentManagementSystem::OnConsentInfoUpdated(const std::optional<engine::ServiceError>& error) {
    if (error) {
        initilize();
        Log::Error("Consent information update failed: ", error->message);
        return;
    }
    // The form can outlast this component, so the callback holds a Ref it can test rather than a
    // bare pointer.
    engine::Ref<ConsentManagementSystem> self = this;
    GameServices().Consent().LoadAndShowFormIfRequired([self](const auto& formError) {
        if (!self) return;
        if (formError) {
            self->initilize();
            Log::Error("Consent form failed: ", formError->message);
            return;
        }
        // When ads may not be requested after a clean form road, the app stays here.
        if (GameServices().Consent().CanRequestAds()) self->initilize();
    });
}

void ConsentManagementSystem::initilize() { engine::SceneManager::LoadScene(NextSceneName); }
