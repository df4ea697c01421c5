// The two slope-limit volumes: each sets the player's limit on entering and keeps it after the player leaves.
#include "platform/controller/Motor.h"
#include "world/IncreaseSlopeLimit.h"
#include "world/PlayerVolume.h"
#include "world/ResetSlopeLimit.h"

namespace {

void SetSlopeLimit(const engine::Collider& other, float limit) {
    if (!player_volume::IsPlayer(other)) return;
    if (auto* motor = other.gameObject().GetComponent<engine::Motor>()) motor->slopeLimit = limit;
}

}  // namespace

void IncreaseSlopeLimit::OnTriggerEnter(engine::Collider& other) { SetSlopeLimit(other, kSlopeLimit); }

void ResetSlopeLimit::OnTriggerEnter(engine::Collider& other) { SetSlopeLimit(other, kSlopeLimit); }
