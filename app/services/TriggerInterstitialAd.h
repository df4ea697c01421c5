#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

// A trigger volume in a level that asks for an interstitial when the player walks through it, at most once
// per remotely set number of minutes (the next allowed time is stored, so the spacing outlives the run).
class TriggerInterstitialAd : public engine::Component {
public:
    static constexpr std::string_view kInterstitialAdNextTimeActive = "InterstitialAdNextTimeActive";
    // A stored next time counts as reached up to this much before it.
    static constexpr double kMarginSeconds = 1;

    std::string Tag = "Player";
    engine::DateTime savedTime;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // A body entered the volume.
    void OnBodyEntered(const engine::GameObject& body);

    // The stored next time; a missing or unreadable text reads as now.
    static engine::DateTime ReadNextTime();
};
