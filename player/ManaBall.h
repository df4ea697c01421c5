#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Rigidbody;
}

// A mana orb thrown out of an enemy, a boss or a broken object by a hit. After a short flight it homes in on the
// player when near (or at once when told to) and gives one portion of mana on contact. An orb lives 5 s unless
// it is flying to the player by then, and one flying to the player goes on until it reaches the player.
class ManaBall : public engine::Component {
    KIRUE_ENTRY_POINTS(ManaBall, engine::Component)
public:
    static constexpr double kLifetime = 5;
    // The orb flies free this long before it can home in or be collected.
    static constexpr double kFreeFlight = 0.35;
    static constexpr float kMagnetRange = 4;
    static constexpr float kHomingSpeed = 20;
    // The orb heads for this height above the player's feet.
    static constexpr float kPlayerAim = 1;
    static constexpr int kMinImpulse = 9;
    static constexpr int kMaxImpulse = 12;
    static constexpr float kPushBack = 9;

    engine::Template OnCollideVFX;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Transform> Player;
    bool GoDirectlyToPlayer = false;
    bool EnableMagnetism = false;
    bool GoingTowardsPlayer = false;

    // Launches the orb away from its source; with GoDirectly it flies to the player from wherever it is.
    void GiveForce(engine::Ref<engine::Transform> Position, engine::Vector3 Direction, bool goDirectlyToPlayer);
    void EnableKinematic();
    void DestroyMe();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
    // An orb already touching the player when its magnetism starts is collected as well.
    void OnTriggerStay(engine::Collider& other) override { Touch(other); }

private:
    void Touch(engine::Collider& other);
    void Burst();
    bool m_collected = false;
};

KIRUE_ENTRIES(ManaBall, KIRUE_ENTRY(ManaBall, EnableKinematic), KIRUE_ENTRY(ManaBall, DestroyMe))
