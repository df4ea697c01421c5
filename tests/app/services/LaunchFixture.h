#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "scenes/Templates.h"
#include "support/EngineFixture.h"

namespace launch_testing {

inline void ResetLaunchStatics() {
    SDKInitialization::shouldShowAd = false;
    SDKInitialization::appKey.clear();
    NotificationCentre::MessagesRecieved.clear();
}

// The ads object as the start scene holds it, switched on: its creation hooks run at once.
struct AdsObject {
    engine::GameObject* object = nullptr;
    SDKInitialization* sdk = nullptr;
    RewardAdsManagerScript* rewarded = nullptr;
    InterstitialAdsManagerScript* interstitial = nullptr;
    AppOpenAdManager* appOpen = nullptr;
};
inline AdsObject MakeAds(bool active = true) {
    AdsObject ads;
    ads.object = &engine::Engine::Current().CreateGameObject("AdsScript");
    ads.object->SetActive(false);
    ads.sdk = ads.object->AddComponent<SDKInitialization>();
    ads.rewarded = ads.object->AddComponent<RewardAdsManagerScript>();
    ads.interstitial = ads.object->AddComponent<InterstitialAdsManagerScript>();
    ads.appOpen = ads.object->AddComponent<AppOpenAdManager>();
    ads.sdk->rewardsAdsManagerScript = ads.rewarded;
    ads.sdk->interstitialAdsManagerScript = ads.interstitial;
    ads.rewarded->sdkInitialization = ads.sdk;
    ads.interstitial->sdkInitialization = ads.sdk;
    if (active) ads.object->SetActive(true);
    return ads;
}

// An engine with a fresh in-memory store and a scripted hub installed as the game's services. Scripts are
// changed before StartServices; the hub answers from the main thread unless a test says otherwise.
class LaunchTest : public testing_support::EngineTest {
protected:
    LaunchTest() {
        engine::Prefs::Use(std::make_shared<engine::MemoryStore>());
        ResetLaunchStatics();
    }
    ~LaunchTest() override {
        if (services) services->JoinWorkers();
        engine.reset();
        services.reset();
        engine::Prefs::Use(nullptr);
        ResetLaunchStatics();
    }

    // A fresh engine (and store) for the next case of a table, its clock starting at `startUtc`.
    void RestartEngine(engine::DateTime startUtc = engine::EngineSettings{}.clockStartUtc, int localOffsetMinutes = 0) {
        if (services) services->JoinWorkers();
        engine.reset();
        services.reset();
        ResetLaunchStatics();
        engine::Prefs::Use(std::make_shared<engine::MemoryStore>());
        engine::EngineSettings settings;
        settings.clockStartUtc = startUtc;
        settings.localOffsetMinutes = localOffsetMinutes;
        engine = std::make_unique<engine::Engine>(settings);
    }

    // A toast centre in the scene, as a level's set-up makes one.
    void MakeToastCentre() { engine::Instantiate(templates::NotificationCanvas()); }
    // The toast on screen; empty when none is up.
    static std::string ToastShown() {
        const NotificationCentre* centre = NotificationCentre::instance.get();
        const bool up = NotificationCentre::staticPanel && NotificationCentre::staticPanel->activeSelf();
        return up && centre->Message ? centre->Message->text : std::string();
    }

    engine::Services& StartServices() {
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), scripts);
        engine::Engine* e = engine.get();
        services->SetApplicationPause([e](bool paused) { e->SetApplicationPaused(paused); });
        InstallGameServices(*services);
        return *services;
    }

    // The calls the game made, in order, as the recorder holds them.
    std::vector<std::string> Calls() const { return services->Recorder().Lines(); }
    bool Called(std::string_view text) const { return services->Recorder().Contains(text); }
    // Position of the first call holding `text`, or -1.
    int CallIndex(std::string_view text) const {
        const auto lines = Calls();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return int(i);
        return -1;
    }

    using AdsObject = launch_testing::AdsObject;
    AdsObject MakeAdsObject(bool active = true) { return MakeAds(active); }

    engine::ServiceScripts scripts;
    std::unique_ptr<engine::Services> services;
};

// The scripts of a phone online with every ad filling.
inline engine::ServiceScripts OnlineScripts() {
    engine::ServiceOptions options;
    options.network = true;
    options.consent = engine::ConsentAnswer::Ok;
    options.mediation = engine::MediationStart::Ok;
    options.adsReady = true;
    options.remoteFetch = engine::RemoteFetch::Ok;
    return engine::ScriptsFor(options);
}

}  // namespace launch_testing
