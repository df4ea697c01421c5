#pragma once

#include <string_view>
#include <vector>

#include "enemies/EnemyBase.h"

namespace engine {
class MeshFireEffect;
class TrailNoise;
class TrailRenderer;
}  // namespace engine

// The fire demon: a burning great-sword demon that fights from where it stands. It wakes with a strike, then
// attacks from place, long beyond 6 m and close within; against a player without the water elixir its wake-up
// fire-binds the player and the strike's "KillOpponent" kills outright, and while the elixir lasts it fights as
// against anyone and watches the elixir each second, striking again once it ends. It cannot be befriended,
// smoked or paralysed. On the shared enemy base (detection, patrol, the walk home, the melee knock-back) it adds
// its wake-up and attacks, its hit handling, its burning death and the gate quests it counts for.
class FieryDemonHunter : public EnemyBase {
    KIRUE_ENTRY_POINTS(FieryDemonHunter, EnemyBase)
public:
    // The demons' own order (scene data): only `Gopher` decides the gate-5 count.
    enum class EnemyType { Demon = 0, Gopher = 1, Normal = 2, Assassin = 3, Fat = 4, Gun = 5 };

    static constexpr int kAnimationEventSlots = 12;

    FieryDemonHunter();

    // ---- scene values --------------------------------------------------------------------------------------------
    EnemyType enemyType = EnemyType::Demon;
    engine::Ref<engine::GameObject> GreatSword;
    engine::Ref<engine::GameObject> GreatSwordHitBox;
    engine::Ref<engine::TrailRenderer> GreatSwordTrail;
    engine::Ref<engine::MeshFireEffect> BodyFireEffects;
    engine::Ref<engine::MeshFireEffect> WeaponFireEffects;
    engine::Ref<engine::GameObject> BreathingSFX;
    std::vector<engine::Ref<engine::TrailNoise>> ArmTrails;
    engine::Template CameraShake;
    engine::Template EarthImpactEffects;
    engine::Template DustExplosion;
    engine::Template FireSlashVFX;

    // ---- run-time ------------------------------------------------------------------------------------------------
    engine::Ref<engine::HitBox> greatSwordDamageComponent;
    // From "SetIsInAttackAnimationTrue" to "SetIsInAttackAnimationFalse": the next attack waits for its end.
    bool isInAttackAnimation = false;

    void Update() override;
    void GetActive(bool active) override;

    // ---- attacks -------------------------------------------------------------------------------------------------
    void DoLongRangeAttack();
    void DoCloseRangeAttack();
    void LeapTowardsOpponent();
    void LeapTowardsOpponentForStealth();
    // Every second after waking against a player under the water elixir, until it ends.
    void CheckIfMizuElixirIsInEffect();
    // The strike's event: the last opponent found dies outright, unless the water elixir protects it.
    void KillOpponent();

    // ---- the clips' operations ---------------------------------------------------------------------------------
    void SetAttackBoolTrue();
    void SetAttackBoolFalse();
    void SpawnFireSlash();
    void SpawnCamShake();
    void InstantiateEarthImpactEffects();
    void InstantiateDustExplosionEffects();
    void DeactivateWeaponTrail();
    void EnableRigidbodyCollision() override;

    // ---- hits ------------------------------------------------------------------------------------------------------
    void OnRecieveDamage(const engine::DamageRecord& damage) override;
    void UpdateQuest() override;

    static const enemy_rules::HitReactionTable& DemonReactions();

protected:
    void SetUp() override;
    void BindAnimationEvents() override;
    std::vector<engine::HitBox*> TargetedHitBoxes() override;
    void OnOpponentTaken() override;
    // It never chases: nothing to stop.
    void StopChase() override {}
    void SwitchOffAttacks() override { SetAttackBoolFalse(); }
    void OnDeathBegins() override;
    void OnDeathBody(bool finisher) override;
    float UramiLevel(bool finisher) const override;

private:
    // The strike at waking: close below 4 m, else long; an unprotected player is fire-bound at once.
    void Strike();
    void AttackFrom(const std::vector<std::string_view>& states);
    void BurnOut();
    engine::Routine SwitchOffArmTrails();
    bool FightsUnprotectedPlayer() const;

    // The health of the last opponent found, which the strike's event kills; kept when the opponent is forgotten.
    engine::Ref<engine::Health> m_lastOpponentHealth;
};

KIRUE_ENTRIES(FieryDemonHunter, KIRUE_ENTRY(FieryDemonHunter, DoLongRangeAttack),
              KIRUE_ENTRY(FieryDemonHunter, DoCloseRangeAttack), KIRUE_ENTRY(FieryDemonHunter, LeapTowardsOpponent),
              KIRUE_ENTRY(FieryDemonHunter, LeapTowardsOpponentForStealth),
              KIRUE_ENTRY(FieryDemonHunter, CheckIfMizuElixirIsInEffect), KIRUE_ENTRY(FieryDemonHunter, KillOpponent),
              KIRUE_ENTRY(FieryDemonHunter, SetAttackBoolTrue), KIRUE_ENTRY(FieryDemonHunter, SetAttackBoolFalse),
              KIRUE_ENTRY(FieryDemonHunter, SpawnFireSlash), KIRUE_ENTRY(FieryDemonHunter, SpawnCamShake),
              KIRUE_ENTRY(FieryDemonHunter, InstantiateEarthImpactEffects),
              KIRUE_ENTRY(FieryDemonHunter, InstantiateDustExplosionEffects),
              KIRUE_ENTRY(FieryDemonHunter, DeactivateWeaponTrail))
