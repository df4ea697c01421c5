#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class AudioSource;
class ObjectDamage;
class TrailRenderer;
}  // namespace engine

// A thrown shuriken. It aims at the locked enemy or the first live enemy ahead, flies forward with
// acceleration and, at its first contact, sticks into the enemy (the normal and the leaping shuriken; the
// leaping one makes the player leap at that enemy) or grows into a spinning blade that pulls the enemies
// around it in (the expanding shuriken). Anything that is not an enemy ends it. Its damage is the hit box on
// the same object; it lives at most 5 s.
class Shuriken : public engine::Component {
    KIRUE_ENTRY_POINTS(Shuriken, engine::Component)
public:
    enum class ShurikenTypes { Normal = 0, Leaping = 1, Expanding = 2 };

    static constexpr double kLifetime = 5;
    static constexpr float kSearchRadius = 50;
    static constexpr float kSearchAngle = 40;
    static constexpr float kAimHeight = 1;
    static constexpr float kMinimumSpeed = 0.01f;
    static constexpr float kForceFactor = 10;
    static constexpr float kPullRadius = 30;
    // Enemies this close already stand in the blade: they are not pulled.
    static constexpr float kPullMinimumDistance = 3;
    static constexpr float kPullSightFrom = 1.5f;
    static constexpr float kPullSightTo = 1;
    static constexpr double kPullDelay = 0.1;
    static constexpr float kPullSeconds = 0.4f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr double kSpinSeconds = 1.5;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kExpandingLoopVolume = 0.7f;
    static constexpr float kExpandingTrailWidth = 5;
    static constexpr float kExpandingTrailTime = 0.25f;

    // ---- scene values ----------------------------------------------------------------------------------------
    // Off in flight, on after a hit.
    std::vector<engine::Ref<engine::TrailRenderer>> RotatingTrails;
    engine::Template HitEffects;
    engine::Template SpawnEffects;
    // The expanding blade's spinning sound.
    engine::Ref<engine::AudioSource> shurikenLoopSound;
    // Metres per physics step, growing by Accelaration per second.
    float Speed = 0.2f;
    float Accelaration = 5;

    // ---- state -------------------------------------------------------------------------------------------------
    // Set by the throw before the first frame.
    ShurikenTypes shurikenType = ShurikenTypes::Normal;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Target;
    bool StopGoingForward = false;
    bool targetGotHit = false;
    engine::Ref<engine::ObjectDamage> damageComponent;

    // The shuriken's own damage by type, the creation bonus of thrown items replaced.
    static float DamageOf(ShurikenTypes type);

    void SetTarget(engine::Ref<engine::GameObject> target);
    void LookAtOpponent();
    void StopMovement();
    // The stuck-in enemy died: the shuriken goes with it.
    void OnOpponentDead(engine::GameObject& enemy);
    void PullAllEnemies();
    void DestroyShuriken();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FindTarget();
    void StickInto(engine::GameObject& enemy, engine::Collider& hit);
    engine::Routine PullTheEnemy(engine::Ref<engine::GameObject> enemy);
    engine::Routine ScaleUpAndDownAndDestroy();
    void SpawnHitEffects(const engine::Quaternion& rotation);
};

KIRUE_ENTRIES(Shuriken,
              ::engine::Entry<static_cast<void (Shuriken::*)(engine::Ref<engine::GameObject>)>(&Shuriken::SetTarget)>(
                  "SetTarget"),
              KIRUE_ENTRY(Shuriken, LookAtOpponent), KIRUE_ENTRY(Shuriken, StopMovement),
              KIRUE_ENTRY(Shuriken, PullAllEnemies), KIRUE_ENTRY(Shuriken, DestroyShuriken))
