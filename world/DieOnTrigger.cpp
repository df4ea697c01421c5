/*
 * Only a collider that passes the player test costs health, and a player object without a Health
 * component is left as it is.
 */
#include "world/DieOnTrigger.h"

#include "platform/controller/Health.h"
#include "world/PlayerVolume.h"

void DieOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!player_volume::IsPlayer(other)) return;
    if (auto* health = other.gameObject().GetComponent<engine::Health>()) health->AddHealth(-float(health->maxHealth()));
}
