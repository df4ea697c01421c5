#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/services/AdMediationService.h"

class SDKInitialization;

// The one road to a rewarded advertisement. A claimant subscribes its own self-removing handler to
// OnAdNotAvailable, calls ShowAd with a success action and grants only inside that action.
class RewardAdsManagerScript : public engine::Component {
    KIRUE_ENTRY_POINTS(RewardAdsManagerScript, engine::Component)
public:
    static constexpr std::string_view kAdNotAvailable = "Ad not available";

    static inline engine::Ref<RewardAdsManagerScript> Instance;
    // Both are raised with the manager. Each holds one empty handler from the start, so raising never finds
    // it empty.
    static engine::Event<RewardAdsManagerScript&> OnAdNotAvailable;
    static engine::Event<RewardAdsManagerScript&> OnAdCompleted;

    // The success action of the last ShowAd that reached the show step; kept after it ran.
    std::function<void()> callbackSuccess;
    engine::Ref<SDKInitialization> sdkInitialization;
    bool isAdReadyMine = false;

    void Awake() override;
    void Update() override;

    void ShowAd(std::function<void()> success);
    bool isRewardedAdAvailable() const;
    void showRewardedVideoAd();
    void loadRewardedAd();
    void InitializeRewardedAds();

    // Work handed to the main thread; safe to call from any thread.
    void AddJob(std::function<void()> job);
    void AdCompleted();
    void DelayAdCompleted();

    // SDK callbacks.
    void RewardedVideoOnAdAvailable(const engine::AdInfo& info);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdOpenedEvent(const engine::AdInfo& info);
    void RewardedVideoOnAdClosedEvent(const engine::AdInfo& info);
    void RewardedVideoOnAdRewardedEvent(const engine::RewardPlacement& placement, const engine::AdInfo& info);
    void RewardedVideoOnAdShowFailedEvent(const engine::ServiceError& error, const engine::AdInfo& info);
    void RewardedVideoOnAdClickedEvent(const engine::RewardPlacement& placement, const engine::AdInfo& info);

private:
    void ShowRewardedNow();

    struct Job {
        std::uint64_t frame;
        std::function<void()> run;
    };
    std::mutex m_jobsMutex;
    std::deque<Job> m_jobs;
    bool m_draining = false;
    // Components are made on the main thread; a job from elsewhere must not read the frame clock.
    std::thread::id m_mainThread = std::this_thread::get_id();
    // One reward per show: set when a show is asked for, spent by its first reward callback, so an SDK that
    // reports the reward twice does not grant twice.
    bool m_rewardPending = false;
};

KIRUE_ENTRIES(RewardAdsManagerScript, KIRUE_ENTRY(RewardAdsManagerScript, showRewardedVideoAd),
              KIRUE_ENTRY(RewardAdsManagerScript, loadRewardedAd),
              KIRUE_ENTRY(RewardAdsManagerScript, AdCompleted),
              KIRUE_ENTRY(RewardAdsManagerScript, DelayAdCompleted))
