/*
 * Loads and shows rewarded ads, runs the caller's action when the reward arrives, and keeps a
 * queue of jobs for the frame step. ShowAd stores the action and shows the ad; the mediation then
 * reports back through the callbacks set in InitializeRewardedAds. The reward callback runs the
 * stored action, while closing or failing to show asks for the next ad. Separately, AdCompleted
 * queues a job that raises OnAdCompleted from Update. Two flags carry the state: isAdReadyMine
 * follows the load events, and m_rewardPending allows one reward for each show.
 */
#include "app/services/RewardAdsManagerScript.h"

#include "app/GameServices.h"
#include "app/NotificationCentre.h"
#include "app/SDKInitialization.h"
#include "app/services/AppOpenAdManager.h"

using engine::Log;

namespace {

// Gives both static events a handler that does nothing, so there is one to call before anyone
// subscribes.
engine::Event<RewardAdsManagerScript&> MadeWithOneEmptyHandler() {
    engine::Event<RewardAdsManagerScript&> event;
    event.Add([](RewardAdsManagerScript&) {});
    return event;
}

}  // namespace

engine::Event<RewardAdsManagerScript&> RewardAdsManagerScript::OnAdNotAvailable = MadeWithOneEmptyHandler();
engine::Event<RewardAdsManagerScript&> RewardAdsManagerScript::OnAdCompleted = MadeWithOneEmptyHandler();

void RewardAdsManagerScript::Awake() {
    if (!Instance) Instance = this;
}

void RewardAdsManagerScript::Update() {
    // A job queued while the queue drains runs in this same frame; one queued earlier in this frame, before
    // the drain, waits for the next frame, as work handed over always lands a frame later.
    const std::uint64_t frame = engine::Time::frameCount();
    // Tells AddJob that a call on this thread now comes from a running job.
    m_draining = true;
    for (;;) {
        std::function<void()> run;
        {
            // The lock covers only the removal of one job. The job runs after it is released, so
            // it can call AddJob itself.
            std::lock_guard lock(m_jobsMutex);
            // Jobs leave in the order they came, and a front job that is too new also holds back
            // those behind it. A job stamped 100 stops the drain in frame 100 and runs in frame
            // 101; one stamped 0 is due in any drain from frame 1 on.
            if (m_jobs.empty() || m_jobs.front().frame >= frame) break;
            run = std::move(m_jobs.front().run);
            m_jobs.pop_front();
        }
        // Calling an empty std::function would throw.
        if (run) run();
    }
    m_draining = false;
}

void RewardAdsManagerScript::AddJob(std::function<void()> job) {
    // Jobs added by a running job, or from another thread, count as queued before this frame.
    const bool here = std::this_thread::get_id() == m_mainThread;
    // The condition reads as (!here || m_draining). On another thread the first half already
    // decides, so neither m_draining nor the frame count is read there.
    const std::uint64_t frame = !here || m_draining ? 0 : engine::Time::frameCount();
    std::lock_guard lock(m_jobsMutex);
    m_jobs.push_back({frame, std::move(job)});
}

void RewardAdsManagerScript::AdCompleted() {
    engine::Ref<RewardAdsManagerScript> self = this;
    // Handlers run from Update, not inside the caller, and not at all if this object is gone by
    // then.
    AddJob([self] {
        if (self) OnAdCompleted.Raise(*self);
    });
}

void RewardAdsManagerScript::DelayAdCompleted() { AdCompleted(); }

void RewardAdsManagerScript::ShowAd(std::function<void()> success) {
    engine::Services& services = GameServices();
    if (services.Web().Reachability() != engine::NetworkReachability::NotReachable) {
        // The SDK itself is asked: neither our readiness flag nor the mediation start is consulted.
        if (services.Mediation().IsRewardedAvailable()) {
            // Stored before the show, so the reward callback finds it. When no ad is available,
            // success is dropped without being called and the previously stored action stays.
            callbackSuccess = std::move(success);
            ShowRewardedNow();
            SDKInitialization::shouldShowAd = false;
            return;
        }
        // Online without an ad, a load is started for a later attempt, but this one still ends in
        // the message below. Offline, the load is skipped.
        loadRewardedAd();
    }
    NotificationCentre::ShowMessage(std::string(kAdNotAvailable));
    OnAdNotAvailable.Raise(*this);
}

void RewardAdsManagerScript::ShowRewardedNow() {
    // The return to the foreground after this ad must not show an app-open ad.
    if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->isshowingad = true;
    else Log::Warning("RewardAdsManagerScript: AppOpenAdManager is missing.");
    // Set before the show, so that a reward reported at once is accepted.
    m_rewardPending = true;
    GameServices().Mediation().ShowRewarded();
}

bool RewardAdsManagerScript::isRewardedAdAvailable() const {
    // Stricter than ShowAd: the mediation must have started and a load must have been reported
    // since the last ad closed.
    return sdkInitialization && sdkInitialization->isMediationInitialized && isAdReadyMine;
}

void RewardAdsManagerScript::showRewardedVideoAd() {
    if (!sdkInitialization || !sdkInitialization->isMediationInitialized) return;
    if (isAdReadyMine) ShowRewardedNow();
    else loadRewardedAd();
}

void RewardAdsManagerScript::loadRewardedAd() { GameServices().Mediation().LoadRewarded(); }

void RewardAdsManagerScript::InitializeRewardedAds() {
    loadRewardedAd();
    engine::Ref<RewardAdsManagerScript> self = this;
    engine::RewardedCallbacks& callbacks = GameServices().Mediation().rewarded;
    callbacks.onDisplayed = [self](const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdOpenedEvent(info);
    };
    callbacks.onHidden = [self](const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdClosedEvent(info);
    };
    callbacks.onLoaded = [self](const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdAvailable(info);
    };
    callbacks.onLoadFailed = [self](const engine::ServiceError&) {
        if (self) self->RewardedVideoOnAdUnavailable();
    };
    callbacks.onDisplayFailed = [self](const engine::ServiceError& error, const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdShowFailedEvent(error, info);
    };
    callbacks.onRewarded = [self](const engine::RewardPlacement& placement, const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdRewardedEvent(placement, info);
    };
    callbacks.onClicked = [self](const engine::RewardPlacement& placement, const engine::AdInfo& info) {
        if (self) self->RewardedVideoOnAdClickedEvent(placement, info);
    };
}

void RewardAdsManagerScript::RewardedVideoOnAdAvailable(const engine::AdInfo&) { isAdReadyMine = true; }

// No new load is started here; the next ShowAd or showRewardedVideoAd that finds no ad asks for
// one.
void RewardAdsManagerScript::RewardedVideoOnAdUnavailable() { isAdReadyMine = false; }

void RewardAdsManagerScript::RewardedVideoOnAdOpenedEvent(const engine::AdInfo& info) {
    Log::Info("Rewarded ad opened: ", info.adUnit);
}

void RewardAdsManagerScript::RewardedVideoOnAdClosedEvent(const engine::AdInfo&) {
    // The ad is used up, so the flag stays false until the load below is reported. m_rewardPending
    // is left alone, which means a reward reported after the close still counts.
    isAdReadyMine = false;
    loadRewardedAd();
}

void RewardAdsManagerScript::RewardedVideoOnAdRewardedEvent(const engine::RewardPlacement&,
                                                            const engine::AdInfo& info) {
    if (!m_rewardPending) {
        Log::Warning("Rewarded ad: a second reward for the same show (", info.adUnit, ") is ignored.");
        return;
    }
    // Cleared before the grant runs. If the grant starts another show, that show sets the flag
    // again, and clearing it afterwards would lose the second reward.
    m_rewardPending = false;
    Log::Info("Rewarded ad rewarded: ", info.adUnit);
    engine::Time::SetTimeScale(1);
    // Through a copy: the grant may start another claim, which replaces the kept action.
    if (callbackSuccess) {
        std::function<void()> grant = callbackSuccess;
        grant();
    }
}

void RewardAdsManagerScript::RewardedVideoOnAdShowFailedEvent(const engine::ServiceError& error,
                                                              const engine::AdInfo&) {
    // A failed show earns nothing, so a reward reported for it later is ignored.
    m_rewardPending = false;
    Log::Info("Rewarded ad failed to show: ", error.message);
    loadRewardedAd();
}

void RewardAdsManagerScript::RewardedVideoOnAdClickedEvent(const engine::RewardPlacement& placement,
                                                           const engine::AdInfo&) {
    Log::Info("Rewarded ad clicked: ", placement.name);
}
