/*
 * Start initialises the ad service, whose callback requests a load and raises flags that Update
 * consumes: one starts the launch routine, one loads again, one stops that routine. A loaded ad is
 * stored with its time and handlers, and is shown by the launch routine or by a return to the
 * foreground. Once it is dismissed or fails to present, it is dropped and the reload flag is
 * raised.
 */
#include "app/services/AppOpenAdManager.h"

#include "app/GameServices.h"
#include "app/SDKInitialization.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::Prefs;

void AppOpenAdManager::Awake() {
    // The first instance stays registered; a later one is not made to outlive its scene.
    if (Instance) return;
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AppOpenAdManager::Start() {
    if (SDKInitialization::Instance) SDKInitialization::Instance->AppOpenIsActive = true;
    else Log::Warning("AppOpenAdManager: SDKInitialization is missing; the loading screen is not released.");
    // The callback may come after this component is gone, so it holds a Ref and tests it first.
    engine::Ref<AppOpenAdManager> self = this;
    GameServices().AppOpenAds().Initialize([self] {
        if (!self) return;
        self->thread = true;
        self->FirstRunbool = true;
        self->LoadAppOpenAd();
    });
}

void AppOpenAdManager::Update() {
    // Handled before the stop flag, so a routine started in this frame can still be stopped in it
    // when the load has already failed.
    if (FirstRunbool) {
        FirstRunbool = false;
        showAddAPPCoroutine = StartRoutine(ShowAppOpenAdAtLaunch());
    }
    if (thread) {
        thread = false;
        LoadAppOpenAd();
    }
    if (StopRoutine) {
        StopRoutine = false;
        // The qualification is needed because the flag StopRoutine hides the inherited method of
        // that name.
        if (showAddAPPCoroutine.valid()) Component::StopRoutine(showAddAPPCoroutine);
    }
}

void AppOpenAdManager::LoadAppOpenAd() {
    const std::string& unit = isTesting ? testUnitId : APPOPEN_AD_UNIT_ID;
    engine::Ref<AppOpenAdManager> self = this;
    GameServices().AppOpenAds().Load(unit, [self](std::shared_ptr<engine::AppOpenAd> ad, const auto& error) {
        if (self) self->OnAdLoaded(std::move(ad), error);
    });
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad,
                                  const std::optional<engine::ServiceError>& error) {
    if (error || !ad) {
        // Foreground handling goes on, so that the next return asks for another load.
        startAppopen = true;
        // Without this the launch routine would go on waiting for a load that failed.
        StopRoutine = true;
        Log::Info("App open ad failed to load: ", error ? error->message : std::string("no ad"));
        return;
    }
    appOpenAd = std::move(ad);
    engine::Ref<AppOpenAdManager> self = this;
    appOpenAd->onDismissed = [self] {
        if (!self) return;
        self->appOpenAd.reset();
        self->isAppOpenAdShown = false;
        self->thread = true;
    };
    appOpenAd->onFailedToPresent = [self](const engine::ServiceError& failure) {
        if (!self) return;
        self->appOpenAd.reset();
        Log::Info("App open ad failed to present: ", failure.message);
        self->thread = true;
    };
    appOpenAd->onPresented = [self] {
        if (!self) return;
        self->isshowingad = true;
        self->isAppOpenAdShown = true;
    };
    appOpenAd->onImpression = [] { Log::Info("App open ad recorded an impression."); };
    appOpenAd->onPaid = [](const engine::AdValue& value) {
        Log::Info("App open ad paid ", value.currencyCode, " ", value.valueMicros);
    };
    isAppOpenAdLoaded = true;
    appOpenAdLoadedTime = engine::Engine::Current().clock().UtcNow();
}

engine::Routine AppOpenAdManager::ShowAppOpenAdAtLaunch() {
    if (Prefs::GetInt(kIsFirstTimeAppOpen) == 0) {
        // The very first launch shows none.
        Prefs::SetInt(kIsFirstTimeAppOpen, 1);
        co_return;
    }
    if (!isTesting) co_await engine::Until([this] { return isAppOpenAdLoaded; });
    ShowAdIfAvailable();
}

bool AppOpenAdManager::IsOpenAppAdAvailable() const {
    if (!appOpenAd) return false;
    const engine::DateTime now = engine::Engine::Current().clock().UtcNow();
    // The comparison is strict: an ad loaded at 10:00 can be shown until just before 14:00.
    return now.SecondsSince(appOpenAdLoadedTime) < kAdValiditySeconds;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsOpenAppAdAvailable() || isAppOpenAdShown) return;
    // Foreground handling begins with the first ad shown or the first failed load.
    startAppopen = true;
    appOpenAd->Show();
    // Later loads use the background unit, except while testing. The dismissal handler only raises
    // a flag, so the reload comes from Update, after this assignment.
    APPOPEN_AD_UNIT_ID = APPOPEN_Background_AD_UNIT_ID;
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // An ad that was presented marks the next return as its own, so closing it does not bring up
    // another.
    if (startAppopen && !isshowingad) {
        if (isAppOpenAdLoaded) ShowAdIfAvailable();
        else thread = true;
    }
    // Cleared on every return, also before foreground handling is on, so that a mark left by an ad of this
    // app can never hold back a later app-open ad.
    isshowingad = false;
}
