/*
 * Flies a thrown bomb towards a target and sets off a damaging blast at its first solid contact.
 * Start prepares the hit box and keeps it off, a repeating check replaces dead targets, and
 * Explode switches the hit box on where the bomb is. The bombExploded flag keeps later contacts
 * and the timed removal from acting again.
 */
#include "player/FlyingBomb.h"

#include "app/StoredValues.h"
#include "platform/controller/Health.h"
#include "platform/controller/ObjectDamage.h"
#include "platform/physics/Collider.h"
#include "player/PlayerEvents.h"

using engine::Vector3;

namespace {

bool IsPartOfPlayer(const engine::Collider& collider) {
    const engine::GameObject* player = PlayerEvents::Player.get();
    return player && &collider.transform().root() == &player->transform();
}

}  // namespace

// An attack power of 10 gives 70; a power of 0 still gives 50.
float FlyingBomb::BlastDamage(int attackPower) { return float(2 * attackPower + 50); }

// The blast's hit box is active in the template, so its creation bonus is already in; the bomb's own damage
// replaces it.
void FlyingBomb::Start() {
    flight.Begin(*this);
    if (engine::ObjectDamage* blast = damageCollider.get()) {
        // Kept off during the flight, so that only Explode lets it deal damage.
        blast->gameObject().SetActive(false);
        blast->damage.damageValue = BlastDamage(stored_values::Int("FlyingBomb", kAttackPower, 0));
        if (engine::GameObject* player = flight.Player.get()) blast->senderParent = &player->transform();
    }
    InvokeRepeating("KeepCheckingTarget", 0, HomingFlight::kCheckPeriod);
    Invoke("RemoveUntouched", kUntouchedLifetime);
}

void FlyingBomb::KeepCheckingTarget() {
    if (engine::GameObject* target = flight.Target.get())
        if (const auto* health = target->GetComponent<engine::Health>(); health && health->isDead()) flight.Target.reset();
    if (!flight.Target) flight.FindNearbyTargets(*this);
}

void FlyingBomb::SetTarget(engine::Ref<engine::GameObject> target) {
    if (engine::GameObject* t = target.get()) flight.SetTarget(*t);
}

// The thrower's own body is where every bomb starts: it is no contact.
void FlyingBomb::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || bombExploded || IsPartOfPlayer(other)) return;
    Explode();
}

void FlyingBomb::Explode() {
    if (bombExploded) return;
    const Vector3 at = transform().position();
    if (engine::GameObject* target = flight.Target.get()) {
        Vector3 away = target->transform().position() - at;
        away.y = 0;
        // Turns the target to face away from the bomb, level because the height was dropped. A
        // bomb straight above or below leaves no direction, so the rotation is kept.
        if (away.SqrMagnitude() > 1e-10f) target->transform().SetRotation(engine::Quaternion::LookRotation(away));
    }
    if (engine::ObjectDamage* blast = damageCollider.get()) {
        // Moved before it is switched on, so the hit box becomes active at the blast point.
        blast->transform().SetPosition(at);
        blast->gameObject().SetActive(true);
    }
    if (ExplosionPrefab) engine::Instantiate(ExplosionPrefab, at, engine::Quaternion::Identity());
    engine::GameObject& root = transform().root().gameObject();
    // The removal is delayed to leave the blast time to act; until then the flag blocks further
    // contacts.
    engine::Destroy(&root, kExplosionSeconds);
    bombExploded = true;
    // The bomb outlives its explosion for a while and needs no new target in that time.
    CancelInvoke("KeepCheckingTarget");
}

void FlyingBomb::RemoveUntouched() {
    if (!bombExploded) engine::Destroy(&transform().root().gameObject());
}
