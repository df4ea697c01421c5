/*
 * Passes each entering collider's contact on to its EnemyPreferences; a collider without that
 * component is ignored.
 */
#include "player/SmokeBomb.h"

#include "enemies/EnemyPreferences.h"
#include "platform/physics/Collider.h"

void SmokeBomb::OnTriggerEnter(engine::Collider& other) {
    if (auto* preferences = other.GetComponent<EnemyPreferences>()) preferences->Smoked();
}
