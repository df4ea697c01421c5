#pragma once

#include "player/SubhealthBar.h"

namespace engine {
class Text;
}

// The HUD's large bar of the locked enemy, for enemies that show no overhead bar of their own: health, name and
// level. The HUD hands it the enemy's health every frame and initialises it when the enemy changes.
class ShowCurrentEnemyHealthOnPlayerCanvas : public SubhealthBar {
    KIRUE_ENTRY_POINTS(ShowCurrentEnemyHealthOnPlayerCanvas, engine::Component)
public:
    static constexpr const char* kNoHealth = "No health";

    engine::Ref<engine::Text> _EnemyName;

    void Initialize();
    void UpdateValues();
    // The enemy's delay bar reached 0: the bar lets the enemy go and hides.
    void OnEnemyDead();

    void OnEnable() override;
    void OnDisable() override;

protected:
    const char* CounterSign() const override { return "-"; }
    bool IgnoresDamage() const override;
    void OnDrainCaughtUp() override;
    void CatchUp() override;
};

KIRUE_ENTRIES(ShowCurrentEnemyHealthOnPlayerCanvas, KIRUE_ENTRY(ShowCurrentEnemyHealthOnPlayerCanvas, Initialize),
              KIRUE_ENTRY(ShowCurrentEnemyHealthOnPlayerCanvas, UpdateValues),
              KIRUE_ENTRY(ShowCurrentEnemyHealthOnPlayerCanvas, OnEnemyDead))
