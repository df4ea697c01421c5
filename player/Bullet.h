#pragma once

#include "platform/core/Engine.h"
#include "player/Bullets.h"

namespace engine {
class ObjectDamage;
class Rigidbody;
}  // namespace engine

// A flying bullet: of the player's gun (one template per kind) and of the gun and poison-throwing enemies. A
// player's bullet takes its damage from the stored attack power, aims at the locked enemy (or the enemy the gun
// points at), flies with acceleration, passes through the bodies on the character layers, damaging them, and
// stops at anything else; the beast bullet explodes.
class Bullet : public engine::Component {
    KIRUE_ENTRY_POINTS(Bullet, engine::Component)
public:
    static constexpr std::string_view kAttackPower = "AttackPower";
    // A bullet that meets nothing to stop it (shot into the sky) goes after this long.
    static constexpr double kLifetime = 5;
    static constexpr float kSearchRadius = 100;
    static constexpr float kAimAngle = 30;
    static constexpr float kAimHeight = 1.5f;
    static constexpr float kFaceHeight = 1;

    bool PoisonBullet = false;
    // Metres per physics step, growing by BulletAccel per second.
    float BulletSpeed = 1;
    float BulletAccel = 0;
    engine::Template ExplosionPrefab;
    engine::Template HitEffects;
    Bullets::AllBullets BulletType = Bullets::AllBullets::None;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Target;
    bool dontRunUpdate = false;
    bool bulletDestroyed = false;

    // The damage a player's bullet deals at an attack power.
    static float DamageFor(Bullets::AllBullets kind, int attackPower);

    void FindAndSetTargetForPlayer();
    void RotateBulletToTarget();
    void Explode();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Stop();
    engine::ObjectDamage* ExplosionHitBox() const;
};

KIRUE_ENTRIES(Bullet, KIRUE_ENTRY(Bullet, FindAndSetTargetForPlayer), KIRUE_ENTRY(Bullet, RotateBulletToTarget),
              KIRUE_ENTRY(Bullet, Explode))
