/*
 * Flies a thrown befriender towards a target and ends it at its first solid contact. Start
 * launches the shared homing flight, a repeating check replaces lost targets, and OnTriggerEnter
 * passes the touched object to Explode. The bombExploded flag lets Explode act only once.
 */
#include "player/FlyingBefriender.h"

#include "enemies/EnemyPreferences.h"
#include "platform/controller/Health.h"
#include "platform/physics/Collider.h"
#include "player/PlayerEvents.h"

namespace {

// Compares hierarchy roots, so a collider on any child of the player counts. Without a player
// nothing matches.
bool IsPartOfPlayer(const engine::Collider& collider) {
    const engine::GameObject* player = PlayerEvents::Player.get();
    return player && &collider.transform().root() == &player->transform();
}

}  // namespace

void FlyingBefriender::Start() {
    flight.Begin(*this);
    InvokeRepeating("KeepCheckingTarget", 0, HomingFlight::kCheckPeriod);
    Invoke("RemoveUntouched", kUntouchedLifetime);
}

// A target that is no longer an enemy (already a companion) or has died is let go.
void FlyingBefriender::KeepCheckingTarget() {
    if (engine::GameObject* target = flight.Target.get()) {
        const auto* health = target->GetComponent<engine::Health>();
        if (!target->CompareTag(kEnemyTag) || (health && health->isDead())) flight.Target.reset();
    }
    // Runs after the release above, so a lost target can be replaced within the same check.
    if (!flight.Target) flight.FindNearbyTargets(*this);
}

void FlyingBefriender::SetTarget(engine::Ref<engine::GameObject> target) {
    // A null target is ignored and the present one stays.
    if (engine::GameObject* t = target.get()) flight.SetTarget(*t);
}

// The thrower's own body is where every befriender starts: it is no contact.
void FlyingBefriender::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || bombExploded || IsPartOfPlayer(other)) return;
    Explode(&other.gameObject());
}

void FlyingBefriender::Explode(engine::Ref<engine::GameObject> touched) {
    if (bombExploded) return;
    if (EffectPrefab) engine::Instantiate(EffectPrefab, transform().position(), engine::Quaternion::Identity());
    engine::GameObject* target = flight.Target.get();
    // The touched object must be the target itself; any other contact still uses up the
    // befriender.
    if (target && touched.get() == target)
        if (auto* preferences = target->GetComponent<EnemyPreferences>()) preferences->TurnIntoCompanion();
    engine::Destroy(&transform().root().gameObject());
    bombExploded = true;
}

void FlyingBefriender::RemoveUntouched() {
    if (!bombExploded) engine::Destroy(&transform().root().gameObject());
}
