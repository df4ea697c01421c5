/*
 * Calls Paralyzed on an entering collider's EnemyPreferences and ignores objects without one.
 */
#include "player/ParalyticBomb.h"

#include "enemies/EnemyPreferences.h"
#include "platform/physics/Collider.h"

void ParalyticBomb::OnTriggerEnter(engine::Collider& other) {
    if (auto* preferences = other.GetComponent<EnemyPreferences>()) preferences->Paralyzed();
}
