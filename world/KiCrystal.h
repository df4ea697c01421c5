#pragma once

#include "world/InteractableCrystal.h"

// A Ki crystal: always after a rewarded ad (50 Ki, toasted). Its button goes at the tap, so an ad that is not
// there leaves the crystal without a button for the rest of the visit.
class KiCrystal : public InteractableCrystal {
    KIRUE_ENTRY_POINTS(KiCrystal, engine::Component)
public:
    static constexpr int kAdKi = 50;
    static constexpr int kNoAdKi = 25;
    static constexpr std::string_view kAbsorbed = "Ki Crystal Absorbed";

    engine::Template KiElixirVFX;

    // The ad's reward.
    void OnInteractButtonClick() override;
    // Without an ad: 25 Ki, for a button bound in the scene.
    void OnInteractButtonClickWithNoAd() override;

    void Start() override;

protected:
    // Channels far above 1: an over-bright blue.
    engine::Color CrystalColor() const override { return {0, 110, 255, 1}; }
    engine::Color RayColor() const override { return {0.1843137f, 0.5874906f, 1, 1}; }
    const engine::Template& Effect() const override { return KiElixirVFX; }
    bool ButtonGoesAtTap() const override { return true; }
};

KIRUE_ENTRIES(KiCrystal, KIRUE_ENTRY(KiCrystal, ShowAd), KIRUE_ENTRY(KiCrystal, OnInteractButtonClick),
              KIRUE_ENTRY(KiCrystal, OnInteractButtonClickWithNoAd), KIRUE_ENTRY(KiCrystal, DisableCrystalImmediate))
