#pragma once

#include "player/SubhealthBar.h"

namespace engine {
class Health;
class Text;
}  // namespace engine

// The player's sub-health bar, on the HUD object, with the current and maximum health written beside it. The
// health slider itself is kept by the controller's HUD; this bar trails it.
class SubhealthForPlayer : public SubhealthBar {
    KIRUE_ENTRY_POINTS(SubhealthForPlayer, engine::Component)
public:
    static constexpr float kHealRaise = 0.3f;    // of the slider's maximum
    static constexpr float kRevivalRaise = 0.5f;

    engine::Ref<engine::Text> CurrentHealth;
    // "/" and the maximum.
    engine::Ref<engine::Text> MaxHealth;

    void Initialize(engine::Health& PlayerHealthController);
    // Re-reads the maximum and current health after the stats were applied.
    void UpdateValues();
    void OnPlayerHeal();
    void OnPlayerRevived();

protected:
    void OnDrainStep(float value) override;
    void CatchUp() override;

private:
    void ShowHealth(int current);
};

KIRUE_ENTRIES(SubhealthForPlayer, KIRUE_ENTRY(SubhealthForPlayer, UpdateValues),
              KIRUE_ENTRY(SubhealthForPlayer, OnPlayerHeal), KIRUE_ENTRY(SubhealthForPlayer, OnPlayerRevived))
