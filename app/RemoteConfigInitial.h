#pragma once

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/RemoteConfigService.h"

// The remote-configuration start-up on its long-lived object: starts the service, installs the defaults,
// fetches and activates the remote values at every launch, and then releases scene changes, or keeps them
// blocked behind the update pop-up when a newer app version is demanded. Other components read the remote
// values through the getters.
class RemoteConfigInitial : public engine::Component {
    KIRUE_ENTRY_POINTS(RemoteConfigInitial, engine::Component)
public:
    static constexpr double kAnswerBoundSeconds = 10;

    static constexpr std::string_view flag_InterstitialOnOff = "RQT527_interstitial";
    static constexpr std::string_view flag_InterstitialTimer = "RQT527_interstitial_timer";
    static constexpr std::string_view flag_LoadOpenAppAdTimer = "RQT527_openapp_show_condition";
    static constexpr std::string_view flag_RateUsPopupOnOff = "RQT527_rate_us";
    static constexpr std::string_view flag_RateUsPopupAfterKillBossTimer = "RQT527_seconds_rateus";
    static constexpr std::string_view flag_checkVersion = "RQT527_check_version";
    static constexpr std::string_view flag_checkBuildVersion = "RQT527_check_build_version";

    static constexpr bool kDefaultInterstitialOnOff = false;
    static constexpr double kDefaultInterstitialTimer = 10;  // minutes
    static constexpr double kDefaultOpenAppAdTimer = 7;
    static constexpr bool kDefaultRateUsPopupOnOff = true;
    static constexpr double kDefaultRateUsPopupTimer = 20;  // seconds
    static constexpr bool kDefaultCheckVersion = false;

    static inline engine::Ref<RemoteConfigInitial> instance;
    static RemoteConfigInitial* Instance() { return instance.get(); }

    // The update pop-up: while it is up an app update is demanded and scene changes stay blocked.
    engine::Ref<engine::GameObject> versionCheckObj;
    engine::Ref<engine::GameObject> loadLevelObj;
    bool showVersionPopup = false;
    // The start-up has ended without demanding an update.
    bool ischecked = false;

    void Awake() override;
    void Start() override;

    // The current remote values: the activated ones once activation has happened, the defaults before. A key
    // with no value at all (the service never started) reads as its default.
    static bool InterstitialActive();
    static double InterstitialTimer();
    static double OpenAppAdTimer();
    static bool RateUsPopuplActive();
    static double RateUsPopupTimer();

    void ShowVersionPopupFn();
    // Versions of two to four dot-separated whole numbers; a missing part ranks lowest, so "1.4" is below
    // "1.4.0". False, with a warning, when either text is not such a version.
    static bool IsVersionLower(std::string_view current, std::string_view required);

    // Past the bound without an answer the defaults hold and scene changes go on; never while an update is
    // demanded.
    void AnswerBoundReached();

private:
    void OnDependenciesChecked(engine::DependencyStatus status);
    void OnFetched(engine::TaskOutcome outcome);
    void OnActivated();
    void CheckVersionDemand();
    bool UpdateDemanded() const { return versionCheckObj && versionCheckObj->activeInHierarchy(); }
    static bool HasValue(std::string_view key);
    // A remote number that sets a timer: not finite, negative, or beyond any date span gives the default.
    static double TimerValue(std::string_view key, double fallback, double secondsPerUnit);

    bool m_boundArmed = false;
};

KIRUE_ENTRIES(RemoteConfigInitial, KIRUE_ENTRY(RemoteConfigInitial, ShowVersionPopupFn))
