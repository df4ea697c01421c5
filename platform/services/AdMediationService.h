#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

struct AdUnit {
    AdFormat format = AdFormat::Rewarded;
    std::string unitId;
};

struct AdInfo {
    std::string adUnit;        // the unit id the mediation started with
    std::string adNetwork;
    std::string instanceName;
    std::optional<double> revenue;
};

// What the mediation reports for each impression: the network, unit and instance, and the revenue if known.
using ImpressionData = AdInfo;

struct RewardPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// Callbacks of the rewarded unit. `onLoaded` means "an ad is available", `onLoadFailed` "none is".
struct RewardedCallbacks {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const ServiceError&)> onLoadFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const ServiceError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const RewardPlacement&, const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onHidden;
    std::function<void(const RewardPlacement&, const AdInfo&)> onRewarded;
};

struct InterstitialCallbacks {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const ServiceError&)> onLoadFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onShowSucceeded;
    std::function<void(const ServiceError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const AdInfo&)> onHidden;
};

// The ad-mediation SDK with its rewarded and interstitial units.
//
// A shown ad runs as on a phone, each step a job of the main-thread queue:
//   the delivery after the show:   displayed -> (interstitial: show succeeded) -> impression -> application pause(true)
//   the ad's frames later (close):  (rewarded, when granted: rewarded) -> application pause(false) -> hidden
// The reward comes before the resume, so a grant made in it is in place when the game runs again.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    std::function<void()> onInitializationCompleted;
    std::function<void(const ServiceError&)> onInitializationFailed;
    // Absent data (an impression the mediation could not describe) arrives as no value.
    std::function<void(const std::optional<ImpressionData>&)> onImpression;
    RewardedCallbacks rewarded;
    InterstitialCallbacks interstitial;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void SetConsent(bool granted) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual std::string AdvertisingId() const = 0;

    virtual void LoadRewarded() = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowRewarded(const std::string& placement = {}) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement = {}) = 0;

    // The integration test screen of debug builds.
    virtual void LaunchTestSuite() = 0;
};

enum class MediationStart { Ok, Fail, Silent };

struct AdMediationScript {
    MediationStart start = MediationStart::Fail;  // Silent: the start is never answered
    bool fill = false;                           // loads after a completed start find an ad
    bool rewardGranted = true;                   // a shown rewarded ad rewards, else it closes without reward
    int adFrames = 1;                            // deliveries a shown ad stays up before it closes
    std::string adNetwork = "scripted";
    std::optional<double> revenue = 0.012;
    bool describeImpressions = true;             // false: impressions arrive without data
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    AnswerTiming timing;
};

class ScriptedAdMediationService : public AdMediationService {
public:
    explicit ScriptedAdMediationService(ServiceContext& context, AdMediationScript script = {});

    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void SetConsent(bool granted) override;
    void OnApplicationPause(bool paused) override;
    std::string AdvertisingId() const override;
    void LoadRewarded() override;
    bool IsRewardedAvailable() const override;
    void ShowRewarded(const std::string& placement = {}) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial(const std::string& placement = {}) override;
    void LaunchTestSuite() override;

    AdMediationScript& Script() { return m_script; }
    bool Initialized() const { return m_initialized; }
    std::optional<bool> Consent() const { return m_consent; }

private:
    AdInfo InfoFor(AdFormat format) const;
    void Load(AdFormat format);
    void ShowRewardedNow(const RewardPlacement& placement, bool granted, int adFrames);
    void ShowInterstitialNow(int adFrames);

    ServiceCore m_core;
    AdMediationScript m_script;
    bool m_initialized = false;
    std::optional<bool> m_consent;
    std::vector<AdUnit> m_units;
    bool m_rewardedReady = false;
    bool m_interstitialReady = false;
};

// A phone without network: the start fails in the next frame and no ad ever loads.
class OfflineAdMediationService final : public ScriptedAdMediationService {
public:
    explicit OfflineAdMediationService(ServiceContext& context)
        : ScriptedAdMediationService(context, AdMediationScript{}) {}
};

}  // namespace engine
