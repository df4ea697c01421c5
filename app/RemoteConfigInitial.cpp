/*
 * Fetches the remote configuration at launch, decides from it whether the app must be updated, and
 * serves the remote values with built-in defaults. Control runs through callbacks: Start checks
 * the dependencies, then come the fetch, the activation and the version check. The outcome is kept
 * in ischecked, which stays false while an update is demanded, and a real-time bound settles it
 * when no answer comes. The getters can be called at any stage, because they use the default for a
 * key the service does not hold yet.
 */
#include "app/RemoteConfigInitial.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/GameServices.h"
#include "platform/core/DateTime.h"
#include "platform/device/Device.h"

using engine::Log;

namespace {

// The longest span the date arithmetic can hold.
constexpr double kMaxDateSpanSeconds = double(engine::DateTime::kMaxTicks) / engine::DateTime::kTicksPerSecond;

std::string Key(std::string_view key) { return std::string(key); }

// Two to four dot-separated non-negative whole numbers.
std::optional<std::vector<long long>> ParseVersion(std::string_view text) {
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // An empty part rejects texts such as "1..2" and "1.2.". The digit test is needed because
        // from_chars would accept a leading minus.
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        long long value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars reports a number too long for long long; the extra limit keeps each part
        // within a 32-bit signed integer.
        if (ec != std::errc() || end != part.data() + part.size() || value > 2147483647) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "1.2" passes with two parts, while "7" and "1.2.3.4.5" do not.
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

// The first object stays across scene changes; one that comes with a later scene finds the
// instance taken and removes itself.
void RemoteConfigInitial::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RemoteConfigInitial::Start() {
    // Once per launch: the component lives for the whole run, so a later change never waits again.
    if (!m_boundArmed) {
        m_boundArmed = true;
        // Armed before the dependency check, so the bound also covers a check that never answers.
        InvokeRealtime(kAnswerBoundSeconds, [this] { AnswerBoundReached(); });
    }
    // Each callback holds a Ref and tests it when the answer comes, as the component may be gone
    // by then.
    engine::Ref<RemoteConfigInitial> self = this;
    GameServices().RemoteConfig().CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (self) self->OnDependenciesChecked(status);
    });
}

void RemoteConfigInitial::OnDependenciesChecked(engine::DependencyStatus status) {
    // Without the dependencies nothing is fetched and ischecked is left alone, so settling it
    // falls to the bound armed in Start.
    if (status != engine::DependencyStatus::Available) {
        Log::Error("Could not resolve all remote configuration dependencies.");
        Log::Error("Dependency status: ", engine::DependencyStatusName(status));
        return;
    }
    engine::RemoteConfigService& remote = GameServices().RemoteConfig();
    remote.SetDefaults({{Key(flag_InterstitialOnOff), kDefaultInterstitialOnOff},
                        {Key(flag_InterstitialTimer), kDefaultInterstitialTimer},
                        {Key(flag_LoadOpenAppAdTimer), kDefaultOpenAppAdTimer},
                        {Key(flag_RateUsPopupOnOff), kDefaultRateUsPopupOnOff},
                        {Key(flag_RateUsPopupAfterKillBossTimer), kDefaultRateUsPopupTimer},
                        {Key(flag_checkVersion), kDefaultCheckVersion},
                        {Key(flag_checkBuildVersion), std::string()}},
                       [] { Log::Info("Remote configuration defaults set."); });
    // Not waiting for the defaults: the fetch is the long part.
    engine::Ref<RemoteConfigInitial> self = this;
    remote.Fetch(0, [self](engine::TaskOutcome outcome) {
        if (self) self->OnFetched(outcome);
    });
    remote.SetUncaughtExceptionsFatal(true);
}

// The outcome is mostly logged; what happens next depends on the status of the last fetch, which
// is read after every outcome, a faulted one included.
void RemoteConfigInitial::OnFetched(engine::TaskOutcome outcome) {
    switch (outcome) {
        case engine::TaskOutcome::Cancelled: Log::Info("Fetch canceled."); break;
        case engine::TaskOutcome::Faulted:
            showVersionPopup = false;
            ischecked = true;
            Log::Info("Fetch encountered an error.");
            break;
        case engine::TaskOutcome::Completed: Log::Info("Fetch completed successfully!"); break;
    }
    engine::RemoteConfigService& remote = GameServices().RemoteConfig();
    const engine::FetchInfo info = remote.LastFetch();
    switch (info.status) {
        // Still pending means no decision: ischecked keeps its value and the bound remains in
        // force.
        case engine::FetchStatus::Pending: Log::Info("Latest Fetch call still pending."); return;
        case engine::FetchStatus::Failure:
            if (info.failure == engine::FetchFailure::Throttled) {
                Log::Info("Fetch throttled until ", info.throttledEndTime.ToIso());
            } else if (info.failure == engine::FetchFailure::Error) {
                Log::Info("Fetch failed for unknown reason");
            } else {
                return;
            }
            // A failed fetch must not hold the player up, so the version check is dropped and
            // counted as done.
            showVersionPopup = false;
            ischecked = true;
            return;
        case engine::FetchStatus::Success: {
            engine::Ref<RemoteConfigInitial> self = this;
            // The values are read in OnActivated, after activation has ended; its result is not
            // looked at.
            remote.Activate([self](bool) {
                if (self) self->OnActivated();
            });
            return;
        }
    }
}

void RemoteConfigInitial::OnActivated() {
    engine::RemoteConfigService& remote = GameServices().RemoteConfig();
    Log::Info("Remote data loaded and ready (last fetch time ", remote.LastFetch().fetchTime.ToIso(), ").");
    for (const std::string& key : remote.Keys()) Log::Info("Remote value ", key, " = ", remote.GetText(key));
    showVersionPopup = remote.GetBool(Key(flag_checkVersion));
    Log::Info("App version: ", engine::Device::appVersion());
    // With the version check switched off there is nothing to compare, and the check is done at
    // once.
    if (!showVersionPopup) {
        ischecked = true;
        return;
    }
    CheckVersionDemand();
}

// Sets ischecked only if the app is new enough. A version that cannot be read counts as not lower,
// so a malformed remote value does not block the game.
void RemoteConfigInitial::CheckVersionDemand() {
    const std::string required = GameServices().RemoteConfig().GetText(Key(flag_checkBuildVersion));
    if (IsVersionLower(engine::Device::appVersion(), required)) {
        // Scene changes stay blocked while the update pop-up is up.
        if (versionCheckObj) versionCheckObj->SetActive(true);
        else Log::Warning("RemoteConfigInitial: the update pop-up is missing.");
        return;
    }
    if (versionCheckObj) versionCheckObj->SetActive(false);
    ischecked = true;
}

// Shows either the update pop-up or the loading object, never both in one call.
void RemoteConfigInitial::ShowVersionPopupFn() {
    if (showVersionPopup) {
        if (versionCheckObj) versionCheckObj->SetActive(true);
        return;
    }
    if (versionCheckObj) versionCheckObj->SetActive(false);
    if (loadLevelObj) loadLevelObj->SetActive(true);
}

// The parts are compared as numbers from the left and the first difference decides: "1.9.5" is
// lower than "1.10.0", since 9 is less than 10. By the rule for missing parts "1.2" is lower than
// "1.2.0", as -1 is less than 0.
bool RemoteConfigInitial::IsVersionLower(std::string_view current, std::string_view required) {
    const auto have = ParseVersion(current);
    const auto want = ParseVersion(required);
    if (!have || !want) {
        Log::Warning("Invalid version format. Expected format: x.y.z");
        return false;
    }
    // A missing part ranks below any number, 0 included.
    for (std::size_t i = 0; i < 4; ++i) {
        const long long a = i < have->size() ? (*have)[i] : -1;
        const long long b = i < want->size() ? (*want)[i] : -1;
        if (a != b) return a < b;
    }
    return false;
}

void RemoteConfigInitial::AnswerBoundReached() {
    // The timer is not cancelled when an answer comes, so it has to do nothing once the check is
    // settled.
    if (ischecked) return;
    if (UpdateDemanded()) {
        Log::Warning("RemoteConfigInitial: no answer within ", kAnswerBoundSeconds,
                     " s while an app update is demanded; scene changes stay blocked");
        return;
    }
    Log::Warning("RemoteConfigInitial: no answer within ", kAnswerBoundSeconds,
                 " s; going on with the default values");
    ischecked = true;
}

// ---- getters ------------------------------------------------------------------------------------------------

bool RemoteConfigInitial::HasValue(std::string_view key) {
    const std::vector<std::string> keys = GameServices().RemoteConfig().Keys();
    // A binary search, which relies on Keys returning the names in ascending order.
    return std::binary_search(keys.begin(), keys.end(), std::string(key));
}

// Returns the value in its own unit; secondsPerUnit is used only for the range check. With 60, the
// text " 2.5 " gives 2.5 and is checked as 150 seconds.
double RemoteConfigInitial::TimerValue(std::string_view key, double fallback, double secondsPerUnit) {
    if (!HasValue(key)) return fallback;
    // Read from the text: the service's own number reading turns an unreadable text into 0, which is a timer
    // value of its own and not the default.
    const std::string text = GameServices().RemoteConfig().GetText(Key(key));
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    double value = 0;
    bool read = false;
    if (first != std::string::npos) {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        // The whole trimmed text must be a number, so "30s" is refused and not read as 30.
        read = ec == std::errc() && ptr == end;
    }
    // from_chars also accepts "inf" and "nan", hence the finite test. The upper limit keeps the
    // span within what the date arithmetic can hold.
    if (!read || !std::isfinite(value) || value < 0 || value * secondsPerUnit > kMaxDateSpanSeconds) {
        Log::Warning("Remote value ", key, " = \"", text, "\" cannot set a timer; the default ", fallback,
                     " is used.");
        return fallback;
    }
    return value;
}

bool RemoteConfigInitial::InterstitialActive() {
    if (!HasValue(flag_InterstitialOnOff)) return kDefaultInterstitialOnOff;
    return GameServices().RemoteConfig().GetBool(Key(flag_InterstitialOnOff));
}

double RemoteConfigInitial::InterstitialTimer() {
    // The value is in minutes, hence 60 seconds per unit.
    return TimerValue(flag_InterstitialTimer, kDefaultInterstitialTimer, 60);
}

double RemoteConfigInitial::OpenAppAdTimer() {
    if (!HasValue(flag_LoadOpenAppAdTimer)) return kDefaultOpenAppAdTimer;
    return GameServices().RemoteConfig().GetDouble(Key(flag_LoadOpenAppAdTimer));
}

bool RemoteConfigInitial::RateUsPopuplActive() {
    if (!HasValue(flag_RateUsPopupOnOff)) return kDefaultRateUsPopupOnOff;
    return GameServices().RemoteConfig().GetBool(Key(flag_RateUsPopupOnOff));
}

double RemoteConfigInitial::RateUsPopupTimer() {
    // This timer is in seconds already, so the factor is 1.
    return TimerValue(flag_RateUsPopupAfterKillBossTimer, kDefaultRateUsPopupTimer, 1);
}
