/*
 * Shapes the trigger volume on creation, then passes the player's entry on to its motor, if it has
 * one.
 */
#include "world/RunningJump.h"

#include "platform/controller/Motor.h"
#include "world/PlayerVolume.h"

void RunningJump::Awake() { player_volume::MakeUnitTriggerBox(gameObject()); }

void RunningJump::OnTriggerEnter(engine::Collider& other) {
    if (!player_volume::IsPlayer(other)) return;
    if (auto* motor = other.gameObject().GetComponent<engine::Motor>()) motor->RunningJump();
}
