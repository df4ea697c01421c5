/*
 * Limits how often walking into a trigger volume asks for an interstitial. An entering body with
 * the right tag is checked against a next allowed time kept as text in Prefs; if that time is
 * reached, a new one is stored first and the ad manager is asked second.
 */
#include "app/services/TriggerInterstitialAd.h"

#include "app/RemoteConfigInitial.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::Prefs;

namespace {

engine::DateTime UtcNow() { return engine::Engine::Current().clock().UtcNow(); }

}  // namespace

void TriggerInterstitialAd::Start() { savedTime = ReadNextTime(); }

void TriggerInterstitialAd::OnTriggerEnter(engine::Collider& other) { OnBodyEntered(other.gameObject()); }

engine::DateTime TriggerInterstitialAd::ReadNextTime() {
    const engine::DateTime now = UtcNow();
    if (!Prefs::HasKey(kInterstitialAdNextTimeActive)) return now;
    const std::string text = Prefs::GetString(kInterstitialAdNextTimeActive);
    if (auto parsed = engine::DateTime::ParseDateText(text, engine::DateKind::Utc)) return *parsed;
    Log::Warning("\"", kInterstitialAdNextTimeActive, "\" holds \"", text, "\", which is not a date; read as now.");
    return now;
}

void TriggerInterstitialAd::OnBodyEntered(const engine::GameObject& body) {
    if (!body.CompareTag(Tag)) return;
    // Read again on every matching entry, since another trigger may have stored a later time under
    // the same key after Start.
    savedTime = ReadNextTime();
    const engine::DateTime now = UtcNow();
    // With the one second margin, at 12:00:00 a stored 12:00:00.5 passes and a stored 12:00:01
    // returns here.
    if (savedTime >= now.AddSeconds(kMarginSeconds).value_or(engine::DateTime::MaxValue())) return;

    const double minutes = RemoteConfigInitial::InterstitialTimer();
    // The setting is in minutes, so 2 becomes 120 seconds; a result past the last date comes back
    // empty and falls to the default below.
    std::optional<engine::DateTime> next = now.AddSeconds(minutes * 60);
    if (!next) {
        Log::Warning("TriggerInterstitialAd: ", minutes, " minutes from now is past the last date; the default ",
                     RemoteConfigInitial::kDefaultInterstitialTimer, " minutes is used.");
        next = now.AddSeconds(RemoteConfigInitial::kDefaultInterstitialTimer * 60);
    }
    // Stored whether or not an ad is then shown: the player waits the full interval for the next chance.
    Prefs::SetString(kInterstitialAdNextTimeActive, next.value_or(now).ToDateText());
    if (InterstitialAdsManagerScript::Instance) InterstitialAdsManagerScript::Instance->ShowAd();
    else Log::Warning("TriggerInterstitialAd: InterstitialAdsManagerScript is missing.");
}
