#pragma once

#include "platform/core/Engine.h"

// One end of a balance beam laid along the world's z axis; a beam has a volume at each end, the two facing each
// other. Walking into a volume along its facing puts the player on the beam: walking only forward at walk speed
// 1, no turning, no sideways input, no automatic lock-on, the camera held and the weapon put away; inside, the
// player is kept on the beam's line. Walking out of a volume against its facing, as at the far end, releases the
// player.
class BalanceMovement : public engine::Component {
public:
    static constexpr float kBalancingWalkSpeed = 1;
    static constexpr float kWalkSpeed = 2;
    static constexpr float kBalancingIdleSet = 4;
    // The facings are compared by their z parts alone.
    static constexpr float kEngageBelow = 0.5f;
    static constexpr float kReleaseAbove = 1.4f;
    static constexpr const char* kCurrentWeaponIdleSet = "CurrentWeaponIdleSet";

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // |fz - bz| of the player's and the beam's forward directions.
    float FacingDifference(const engine::GameObject& player) const;
    static void SetBalancing(engine::GameObject& player, bool balancing);
};
