#pragma once

#include "world/InteractableCrystal.h"

// A healing crystal: sometimes free (30 % of the player's health, given even to a dead player), otherwise after
// a rewarded ad (50 %, toasted); its button stays until it is used, so a missing ad can be tried again.
class HealingCrystal : public InteractableCrystal {
    KIRUE_ENTRY_POINTS(HealingCrystal, engine::Component)
public:
    static constexpr float kFreeChance = 0.1f;
    static constexpr float kFreeHealShare = 0.3f;
    static constexpr float kAdHealShare = 0.5f;
    static constexpr std::string_view kAbsorbed = "Healing Crystal Absorbed";

    engine::Template LifeElixirVFX;
    bool WatchAd = true;

    // The ad's reward.
    void OnInteractButtonClick() override;
    // The free use.
    void OnInteractButtonClickWithNoAd() override;

    void Start() override;

protected:
    engine::Color CrystalColor() const override { return {0, 1, 0, 1}; }
    engine::Color RayColor() const override { return {0.4235294f, 1, 0.1843137f, 1}; }
    const engine::Template& Effect() const override { return LifeElixirVFX; }
    bool ButtonGoesAtTap() const override { return false; }

private:
    void Heal(float share);
};

KIRUE_ENTRIES(HealingCrystal, KIRUE_ENTRY(HealingCrystal, ShowAd), KIRUE_ENTRY(HealingCrystal, OnInteractButtonClick),
              KIRUE_ENTRY(HealingCrystal, OnInteractButtonClickWithNoAd),
              KIRUE_ENTRY(HealingCrystal, DisableCrystalImmediate))
