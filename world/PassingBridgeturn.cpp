/*
 * Switches walk-only movement and the hub's forget flag on together when the player's object
 * enters and off together when it leaves, ignoring other colliders.
 */
#include "world/PassingBridgeturn.h"

#include "world/PlayerVolume.h"

void PassingBridgeturn::OnTriggerEnter(engine::Collider& other) {
    PlayerEvents* hub = player_volume::HubOf(other);
    if (!hub) return;
    hub->WalkOnly(true);
    hub->PleaseForgetPlayer = true;
}

void PassingBridgeturn::OnTriggerExit(engine::Collider& other) {
    PlayerEvents* hub = player_volume::HubOf(other);
    if (!hub) return;
    hub->WalkOnly(false);
    hub->PleaseForgetPlayer = false;
}
