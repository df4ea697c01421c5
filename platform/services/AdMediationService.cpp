/*
 * Plays an ad mediation from a script: public calls are recorded, their outcome is taken from
 * m_script, and the callbacks are raised later through m_core. A load sets the ready flag of its
 * format and a show uses that flag up, so each successful show needs a load delivered before it.
 * Loads succeed only when called after a start that completed with Ok. A successful show is
 * delivered in two stages, opening and closing, with the application paused in between.
 */
#include "platform/services/AdMediationService.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

const ServiceError kNoFill{509, "No ads to show"};
const ServiceError kNotInitialized{510, "Mediation is not initialised"};

}  // namespace

ScriptedAdMediationService::ScriptedAdMediationService(ServiceContext& context, AdMediationScript script)
    : m_core(context, "ads"), m_script(std::move(script)) {}

void ScriptedAdMediationService::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    std::string list;
    for (const auto& unit : units) list += Str(list.empty() ? "" : ",", FormatName(unit.format));
    m_core.Record(Str("init (appKey=", appKey, ", units=", list, ")"));
    m_units = units;
    // Copied at the call, so a later change through Script() does not alter a start already under
    // way. With Silent neither initialization callback is raised.
    const MediationStart start = m_script.start;
    if (start == MediationStart::Silent) return;
    m_core.Answer(m_script.timing, [this, start] {
        if (start == MediationStart::Ok) {
            // Set before the callback, so a load made inside onInitializationCompleted already
            // counts as initialized.
            m_initialized = true;
            RaiseCallback(onInitializationCompleted);
        } else {
            RaiseCallback(onInitializationFailed, ServiceError{508, "Init failed: no network"});
        }
    });
}

// The value is only kept for Consent(), which stays empty until the first call; loads and shows do
// not look at it.
void ScriptedAdMediationService::SetConsent(bool granted) {
    m_core.Record(Str("set consent (", granted ? 1 : 0, ")"));
    m_consent = granted;
}

void ScriptedAdMediationService::OnApplicationPause(bool paused) {
    m_core.Record(Str("application pause (", paused ? 1 : 0, ")"));
}

std::string ScriptedAdMediationService::AdvertisingId() const {
    m_core.Record("advertising id");
    return m_script.advertisingId;
}

// The ad unit falls back to the format name when no unit of that format has an id. The loop does
// not stop at a match, so of two rewarded units "a" and "b" the later, "b", is reported.
AdInfo ScriptedAdMediationService::InfoFor(AdFormat format) const {
    AdInfo info;
    info.adUnit = FormatName(format);
    for (const auto& unit : m_units)
        if (unit.format == format && !unit.unitId.empty()) info.adUnit = unit.unitId;
    info.adNetwork = m_script.adNetwork;
    info.instanceName = Str(m_script.adNetwork, "_", FormatName(format));
    info.revenue = m_script.revenue;
    return info;
}

void ScriptedAdMediationService::Load(AdFormat format) {
    m_core.Record(Str(FormatName(format), " load"));
    // Decided at the call: a load asked before the start completed fails even if the start lands first.
    const bool initialized = m_initialized;
    const bool fill = m_script.fill;
    m_core.Answer(m_script.timing, [this, format, initialized, fill] {
        // The ready flag takes the result either way, so a failed load also clears an ad that was
        // ready. It is written before the callbacks, which lets an onLoaded handler show the ad at
        // once.
        const bool loaded = initialized && fill;
        (format == AdFormat::Rewarded ? m_rewardedReady : m_interstitialReady) = loaded;
        // A missing start outranks missing fill: a load made too early reports 510 even when the
        // script has fill, and 509 means the start was complete but fill was off.
        const ServiceError& error = initialized ? kNoFill : kNotInitialized;
        if (format == AdFormat::Rewarded) {
            if (loaded) RaiseCallback(rewarded.onLoaded, InfoFor(format));
            else RaiseCallback(rewarded.onLoadFailed, error);
        } else {
            if (loaded) RaiseCallback(interstitial.onLoaded, InfoFor(format));
            else RaiseCallback(interstitial.onLoadFailed, error);
        }
    });
}

void ScriptedAdMediationService::LoadRewarded() { Load(AdFormat::Rewarded); }
void ScriptedAdMediationService::LoadInterstitial() { Load(AdFormat::Interstitial); }

bool ScriptedAdMediationService::IsRewardedAvailable() const {
    m_core.Record("rewarded available");
    return m_rewardedReady;
}

bool ScriptedAdMediationService::IsInterstitialReady() const {
    m_core.Record("interstitial ready");
    return m_interstitialReady;
}

void ScriptedAdMediationService::ShowRewarded(const std::string& placement) {
    m_core.Record(Str("rewarded show (placement=", placement, ")"));
    RewardPlacement reward{placement.empty() ? "DefaultRewardedVideo" : placement, "Reward", 1};
    // A show without a ready ad ends in onDisplayFailed alone: the application is not paused and
    // onHidden does not follow.
    if (!m_rewardedReady) {
        m_core.Answer(m_script.timing, [this] {
            RaiseCallback(rewarded.onDisplayFailed, kNoFill, InfoFor(AdFormat::Rewarded));
        });
        return;
    }
    // Cleared at the call, not at the delivery, so a second show made before the first one opens
    // fails with kNoFill.
    m_rewardedReady = false;  // a shown ad is used up
    const bool granted = m_script.rewardGranted;
    const int adFrames = m_script.adFrames;
    m_core.Answer(m_script.timing, [this, reward, granted, adFrames] { ShowRewardedNow(reward, granted, adFrames); });
}

void ScriptedAdMediationService::ShowRewardedNow(const RewardPlacement& placement, bool granted, int adFrames) {
    // Taken once and captured by the closing job, so every callback of this ad carries the same
    // data even if the script changes while it is up.
    const AdInfo info = InfoFor(AdFormat::Rewarded);
    RaiseCallback(rewarded.onDisplayed, info);
    RaiseCallback(onImpression, m_script.describeImpressions ? std::optional<ImpressionData>(info) : std::nullopt);
    m_core.Context().ApplicationPause(true);
    // Without a grant the close skips onRewarded but still resumes the application and raises
    // onHidden.
    m_core.Then(adFrames, [this, placement, granted, info] {
        if (granted) RaiseCallback(rewarded.onRewarded, placement, info);
        m_core.Context().ApplicationPause(false);
        RaiseCallback(rewarded.onHidden, info);
    });
}

void ScriptedAdMediationService::ShowInterstitial(const std::string& placement) {
    m_core.Record(Str("interstitial show (placement=", placement, ")"));
    if (!m_interstitialReady) {
        m_core.Answer(m_script.timing, [this] {
            RaiseCallback(interstitial.onDisplayFailed, kNoFill, InfoFor(AdFormat::Interstitial));
        });
        return;
    }
    // Used up at the call, as for a rewarded ad.
    m_interstitialReady = false;
    const int adFrames = m_script.adFrames;
    m_core.Answer(m_script.timing, [this, adFrames] { ShowInterstitialNow(adFrames); });
}

void ScriptedAdMediationService::ShowInterstitialNow(int adFrames) {
    const AdInfo info = InfoFor(AdFormat::Interstitial);
    RaiseCallback(interstitial.onDisplayed, info);
    RaiseCallback(interstitial.onShowSucceeded, info);
    RaiseCallback(onImpression, m_script.describeImpressions ? std::optional<ImpressionData>(info) : std::nullopt);
    m_core.Context().ApplicationPause(true);
    m_core.Then(adFrames, [this, info] {
        // Resumed before onHidden, so its handler runs after the pause has ended.
        m_core.Context().ApplicationPause(false);
        RaiseCallback(interstitial.onHidden, info);
    });
}

void ScriptedAdMediationService::LaunchTestSuite() { m_core.Record("test screen"); }

}  // namespace engine
