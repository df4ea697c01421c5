/*
 * Turns the object into an unseen trigger box on waking, then switches the player's walk-only mode
 * on at entry and off at exit.
 */
#include "world/WalkOnlyArea.h"

#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "world/PlayerVolume.h"

void WalkOnlyArea::Awake() {
    player_volume::MakeUnitTriggerBox(gameObject());
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void WalkOnlyArea::OnTriggerEnter(engine::Collider& other) {
    // A collider that yields no hub is ignored.
    if (PlayerEvents* hub = player_volume::HubOf(other)) hub->WalkOnly(true);
}

void WalkOnlyArea::OnTriggerExit(engine::Collider& other) {
    if (PlayerEvents* hub = player_volume::HubOf(other)) hub->WalkOnly(false);
}
