#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/AppOpenAdService.h"

// The app-open ads: one at launch (never on the very first launch) and one on a return to the foreground,
// unless the app itself has just shown an ad. Its start also releases the loading screen. The SDK's callbacks
// only set flags; the frame step does the follow-up work, as a real SDK may call from another thread.
class AppOpenAdManager : public engine::Component {
public:
    static constexpr std::string_view kIsFirstTimeAppOpen = "IsFirstTimeAppOpen";
    static constexpr double kAdValiditySeconds = 4 * 3600.0;

    static inline engine::Ref<AppOpenAdManager> Instance;

    std::string APPOPEN_AD_UNIT_ID;
    std::string APPOPEN_Background_AD_UNIT_ID;
    std::string testUnitId;  // the ad SDK's published test unit, used while `isTesting`
    bool isTesting = false;

    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    bool isAppOpenAdLoaded = false;
    engine::DateTime appOpenAdLoadedTime;
    bool isAppOpenAdShown = false;
    bool startAppopen = false;
    bool isshowingad = false;
    bool thread = false;
    bool FirstRunbool = false;
    bool StopRoutine = false;
    engine::Routine showAddAPPCoroutine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void ShowAdIfAvailable();
    void LoadAppOpenAd();
    bool IsOpenAppAdAvailable() const;

private:
    engine::Routine ShowAppOpenAdAtLaunch();
    void OnAdLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<engine::ServiceError>& error);
};
