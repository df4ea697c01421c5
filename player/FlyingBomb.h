#pragma once

#include "platform/core/Engine.h"
#include "player/HomingFlight.h"

namespace engine {
class ObjectDamage;
}

// The thrown bomb: it floats toward an enemy (the shared homing flight) and explodes on the first thing it
// touches, ground, wall or any enemy, hurting what its blast's hit box reaches. One that touches nothing is
// removed 10 s after the throw, without an explosion.
class FlyingBomb : public engine::Component {
    KIRUE_ENTRY_POINTS(FlyingBomb, engine::Component)
public:
    static constexpr std::string_view kAttackPower = "AttackPower";
    // The blast lasts this long before the bomb is gone.
    static constexpr double kExplosionSeconds = 1;
    static constexpr double kUntouchedLifetime = 10;

    HomingFlight flight;
    // The blast's hit box, on a child of the root: off until the explosion.
    engine::Ref<engine::ObjectDamage> damageCollider;
    engine::Template ExplosionPrefab;
    bool bombExploded = false;

    // 2 x the stored attack power + 50.
    static float BlastDamage(int attackPower);

    void LookAtOpponent() { flight.LookAtOpponent(*this); }
    void KeepCheckingTarget();
    void FindNearbyTargets() { flight.FindNearbyTargets(*this); }
    void SetTarget(engine::Ref<engine::GameObject> target);
    void Explode();
    void RemoveUntouched();

    void Start() override;
    void Update() override { flight.Fly(*this); }
    void OnTriggerEnter(engine::Collider& other) override;
};

KIRUE_ENTRIES(FlyingBomb, KIRUE_ENTRY(FlyingBomb, LookAtOpponent), KIRUE_ENTRY(FlyingBomb, KeepCheckingTarget),
              KIRUE_ENTRY(FlyingBomb, FindNearbyTargets),
              ::engine::Entry<static_cast<void (FlyingBomb::*)(engine::Ref<engine::GameObject>)>(
                  &FlyingBomb::SetTarget)>("SetTarget"),
              KIRUE_ENTRY(FlyingBomb, Explode), KIRUE_ENTRY(FlyingBomb, RemoveUntouched))
