#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Animator;
class ControllerHud;
class Health;
class Text;
struct DamageRecord;
}  // namespace engine
class EnemyPreferences;

// The small overhead canvas of one enemy, on a child of the enemy's root: the level text, the health bar and
// four indicators (staggered, finisher, back-stab, uninterrupted attack). It shows only while its enemy is the
// player's lock-on target, following the enemy's head on screen.
class EnemyHUD : public engine::Component {
    KIRUE_ENTRY_POINTS(EnemyHUD, engine::Component)
public:
    static constexpr double kHealthBarRefreshDelay = 0.5;
    // Low-end devices place the canvas every third frame.
    static constexpr int kLowEndFramePeriod = 3;

    bool isBoss = false;
    float ExtraDownwardPosition = 3;
    engine::Ref<engine::GameObject> HealthCanvas;
    engine::Ref<engine::GameObject> FinisherMoveImage;
    engine::Ref<engine::GameObject> BackstabFinisherImage;
    engine::Ref<engine::GameObject> UnInterruptedImage;
    engine::Ref<engine::GameObject> StaggeredEffect;
    engine::Ref<engine::Text> LevelText;

    // ---- looked up at start --------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Enemy;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Health> EnemyHealthController;
    engine::Ref<EnemyPreferences> enemyPreferences;
    engine::Ref<engine::Transform> Head;
    float EnemyCriticalHealth = 0.15f;
    bool ShowHealthBar = true;

    void Start() override;
    void Update() override;

    void onReceiveDamage(const engine::DamageRecord& damage);
    void EnableBackstabFinisherImage();
    void DisableBackstabFinisherImage();
    void OnEnemyStaggered();
    void OnEnemyUnStaggered();
    void OnUnInterruptedAttack();
    void DisableUnInterruptedImage();
    void UpdateHealthBarValues();

private:
    void PlaceOnScreen();
};

KIRUE_ENTRIES(EnemyHUD, KIRUE_ENTRY(EnemyHUD, EnableBackstabFinisherImage),
              KIRUE_ENTRY(EnemyHUD, DisableBackstabFinisherImage), KIRUE_ENTRY(EnemyHUD, OnEnemyStaggered),
              KIRUE_ENTRY(EnemyHUD, OnEnemyUnStaggered), KIRUE_ENTRY(EnemyHUD, OnUnInterruptedAttack),
              KIRUE_ENTRY(EnemyHUD, DisableUnInterruptedImage), KIRUE_ENTRY(EnemyHUD, UpdateHealthBarValues))
