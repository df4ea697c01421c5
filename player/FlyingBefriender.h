#pragma once

#include "platform/core/Engine.h"
#include "player/HomingFlight.h"

// The befriender: the bomb's homing flight, spent on the first thing it touches; only its own target becomes
// the player's companion. One that touches nothing is removed 10 s after the throw.
class FlyingBefriender : public engine::Component {
    KIRUE_ENTRY_POINTS(FlyingBefriender, engine::Component)
public:
    static constexpr std::string_view kEnemyTag = "Enemy";
    static constexpr double kUntouchedLifetime = 10;

    HomingFlight flight;
    engine::Template EffectPrefab;
    bool bombExploded = false;

    void LookAtOpponent() { flight.LookAtOpponent(*this); }
    void KeepCheckingTarget();
    void FindNearbyTargets() { flight.FindNearbyTargets(*this); }
    void SetTarget(engine::Ref<engine::GameObject> target);
    void Explode(engine::Ref<engine::GameObject> touched);
    void RemoveUntouched();

    void Start() override;
    void Update() override { flight.Fly(*this); }
    void OnTriggerEnter(engine::Collider& other) override;
};

KIRUE_ENTRIES(FlyingBefriender, KIRUE_ENTRY(FlyingBefriender, LookAtOpponent),
              KIRUE_ENTRY(FlyingBefriender, KeepCheckingTarget), KIRUE_ENTRY(FlyingBefriender, FindNearbyTargets),
              ::engine::Entry<static_cast<void (FlyingBefriender::*)(engine::Ref<engine::GameObject>)>(
                  &FlyingBefriender::SetTarget)>("SetTarget"),
              KIRUE_ENTRY(FlyingBefriender, Explode), KIRUE_ENTRY(FlyingBefriender, RemoveUntouched))
